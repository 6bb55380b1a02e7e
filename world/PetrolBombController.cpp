/*
 * Sets off a petrol bomb either by a lit fuse or by a hard knock. Active shows the flame and
 * starts the fuse, a collision above the limit skips the wait, and both ways end in the same
 * guarded Explosion.
 */
#include "world/PetrolBombController.h"

#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "world/ExplosionBlast.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void PetrolBombController::DescribeType(ComponentTypeBuilder<PetrolBombController>& t) {
    t.Base<BaseExplosiveObject>();
}

void PetrolBombController::Awake() {
    BaseExplosiveObject::Awake();
    explosionPrefab = ExplosionBlast::LoadEffect(PrefabName::PetrolBombExplosion);
    if (Transform* f = TransformExtension::FindTransformRecursive(transform(), "fireParticle"))
        fireParticle = f->gameObject();
}

void PetrolBombController::Wick(bool on) {
    if (GameObject* f = fireParticle.Get()) f->SetActive(on);
}

void PetrolBombController::OnEnable() {
    BaseExplosiveObject::OnEnable();
    // The flame object may be active in the template, so it is put out on each enabling.
    Wick(false);
}

void PetrolBombController::OnDisable() {
    BaseExplosiveObject::OnDisable();
    // A fuse left running would set off a bomb that has been disabled.
    KillFuse(tweenDelayExplosion);
}

void PetrolBombController::Active() {
    BaseExplosiveObject::Active();
    // A second call does not restart the fuse: pressed again after 2 s, the bomb still has 1 s
    // left.
    if (isActived) return;
    Wick(true);
    StartFuse(tweenDelayExplosion, kFuse);
    isActived = true;
}

void PetrolBombController::OnCollisionEnter2D(Collision2D& collision) {
    if (HitAbove(collision, kBreakImpulse)) ExplodeHere();
}

void PetrolBombController::Explosion(Vector2 posExplosion) {
    // Fuse and knock can both arrive; the later one stops here.
    if (spent()) return;
    BaseExplosiveObject::Explosion(posExplosion);
    Wick(false);
    PlaySound(SoundID::GrenadeExplosion);
}

}  // namespace Tumbleworks
