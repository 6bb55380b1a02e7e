/*
 * Finds the colliders around the ball, freezes the human parts among them and then sets off the
 * blast, so freezing comes before the blast.
 */
#include "world/ChristmasBallController.h"

#include <vector>

#include "framework/LayermaskConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "playfield/IEffectHuman.h"
#include "world/ExplosionBlast.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void ChristmasBallController::DescribeType(ComponentTypeBuilder<ChristmasBallController>& t) {
    t.Base<BaseExplosiveObject>();
}

void ChristmasBallController::Awake() {
    BaseExplosiveObject::Awake();
    explosionPrefab = ExplosionBlast::LoadEffect(PrefabName::ChristmasBallExplosion);
}

void ChristmasBallController::Active() {
    BaseExplosiveObject::Active();
    if (spent()) return;
    std::vector<Collider2D*> found;
    // The radius follows BlastScale: a radiusEffect of 2 at a scale of 1.5 reaches 3 units.
    Physics2D::OverlapCircleAll(Position(), radiusEffect * BlastScale(), found, LayermaskConfig::maskCanSelect);
    // Freeze may lead to objects being destroyed while the loop runs, so the raw pointers become
    // Refs first and a collider that is gone by its turn is skipped.
    std::vector<Ref<Collider2D>> colliders(found.begin(), found.end());
    for (const Ref<Collider2D>& c : colliders)
        if (Collider2D* live = c.Get())
            if (auto* human = live->gameObject()->GetComponent<IEffectHuman>()) human->Freeze(nullptr);
    ExplodeHere();
}

void ChristmasBallController::Explosion(Vector2 posExplosion) {
    if (spent()) return;
    BaseExplosiveObject::Explosion(posExplosion);
    PlaySound(SoundID::GrenadeExplosion);
}

}  // namespace Tumbleworks
