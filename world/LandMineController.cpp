/*
 * Arms a short fuse when the mine's button is pressed or Active is called, and plays its own sound
 * when it explodes. Awake finds the button and remembers its height, OnEnable raises it again, and
 * OnDisable kills a running fuse so that a mine taken away does not go off later.
 */
#include "world/LandMineController.h"

#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "world/ExplosionBlast.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void LandMineController::DescribeType(ComponentTypeBuilder<LandMineController>& t) { t.Base<BaseExplosiveObject>(); }

void LandMineController::Awake() {
    BaseExplosiveObject::Awake();
    explosionPrefab = ExplosionBlast::LoadEffect(PrefabName::LandmineExplosion);
    if (Transform* b = TransformExtension::FindTransformRecursive(transform(), "landmineButton")) {
        buttonActive = b;
        defLocalPosYButton = b->localPosition().y;
        colliderButton = b->gameObject()->GetComponent<Collider2D>();
    }
}

void LandMineController::OnEnable() {
    BaseExplosiveObject::OnEnable();
    if (Transform* b = buttonActive.Get()) b->SetLocalPosition({0, defLocalPosYButton, 0});
}

void LandMineController::OnDisable() {
    BaseExplosiveObject::OnDisable();
    KillFuse(tweenDelayExplosion);
}

void LandMineController::OnCollisionEnter2D(Collision2D& collision) {
    // Without a button collider no contact can arm the mine; a direct Active call still can.
    if (!colliderButton) return;
    if (HitAbove(collision, kPressImpulse, colliderButton.Get())) Active();
}

void LandMineController::Active() {
    BaseExplosiveObject::Active();
    // More presses during the fuse stop here, so they cannot restart the countdown.
    if (isActived) return;
    if (Transform* b = buttonActive.Get()) b->SetLocalPosition({0, targetLocalPosYButtonActive, 0});
    StartFuse(tweenDelayExplosion, kFuse);
    isActived = true;
}

void LandMineController::Explosion(Vector2 posExplosion) {
    // Asked before the base explosion, so a spent mine neither blasts nor sounds again.
    if (spent()) return;
    BaseExplosiveObject::Explosion(posExplosion);
    PlaySound(VexaFramework::SoundID::LandmineExplosion);
}

}  // namespace Tumbleworks
