/*
 * Applies a blast centred on its own transform as soon as it is enabled, with the pushes that
 * Awake read beforehand.
 */
#include "world/BlastItemController.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "world/ExplosionBlast.h"

using namespace Platform;

namespace Tumbleworks {

void BlastItemController::DescribeType(ComponentTypeBuilder<BlastItemController>& t) {
    t.Base<BasePowerItemController>();
}

void BlastItemController::Awake() {
    BasePowerItemController::Awake();
    maxForceExplosion = ExplosionBlast::Para(objectID, 2);
    upwardForce = ExplosionBlast::Para(objectID, 3);
}

void BlastItemController::OnEnable() { Explosion(); }

void BlastItemController::Explosion() {
    // Radius and pushes scale with the item while damage does not; fabs keeps a mirrored item
    // positive, so x = -1.5 turns a radius of 2 into 3.
    float s = std::fabs(transform()->localScale().x);
    Vector3 p = transform()->position();
    ExplosionBlast::Apply(gameObject(), {{p.x, p.y}, radiusEffect * s, damage, maxForceExplosion * s, upwardForce * s},
                          ExplosionBlast::BodyRule::Attached);
}

}  // namespace Tumbleworks
