/*
 * Sets off a blast as soon as the item is enabled and ignites what it reaches. Awake reads the two
 * push strengths from the object's parameters, and Explosion scales them and hands the blast over
 * with a callback that starts the fires.
 */
#include "world/LightningItemController.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "playfield/IEffectHuman.h"
#include "playfield/IGeneralObject.h"
#include "world/ExplosionBlast.h"

using namespace Platform;

namespace Tumbleworks {

void LightningItemController::DescribeType(ComponentTypeBuilder<LightningItemController>& t) {
    t.Base<BasePowerItemController>();
}

void LightningItemController::Awake() {
    BasePowerItemController::Awake();
    maxForceExplosion = ExplosionBlast::Para(objectID, 2);
    upwardForce = ExplosionBlast::Para(objectID, 3);
}

void LightningItemController::OnEnable() { Explosion(); }

void LightningItemController::Explosion() {
    // A mirrored item has a negative x scale, so its size is used: -2 doubles the radius and both
    // forces. Damage is not scaled.
    float s = std::fabs(transform()->localScale().x);
    Vector3 p = transform()->position();
    ExplosionBlast::Apply(gameObject(), {{p.x, p.y}, radiusEffect * s, damage, maxForceExplosion * s, upwardForce * s},
                          ExplosionBlast::BodyRule::Attached, [](Collider2D* c) {
                              GameObject* g = c->gameObject();
                              // An object with both components is ignited through both.
                              if (auto* human = g->GetComponent<IEffectHuman>()) human->StartBurn(nullptr);
                              if (auto* general = g->GetComponent<IGeneralObject>()) general->StartBurn();
                          });
}

}  // namespace Tumbleworks
