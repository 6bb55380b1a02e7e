/*
 * Puts a single delayed explosion on top of the base explosive, with isActived keeping the fuse
 * from being lit twice.
 */
#include "world/GrenadeController.h"

#include "world/ExplosionBlast.h"

using namespace Platform;

namespace Tumbleworks {

void GrenadeController::DescribeType(ComponentTypeBuilder<GrenadeController>& t) { t.Base<BaseExplosiveObject>(); }

void GrenadeController::Awake() {
    BaseExplosiveObject::Awake();
    explosionPrefab = ExplosionBlast::LoadEffect(PrefabName::GrenadeExplosion);
}

// The fuse dies with the grenade: one undone or cleared mid-fuse never goes off.
void GrenadeController::OnDisable() {
    BaseExplosiveObject::OnDisable();
    KillFuse(tweenDelayExplosion);
}

void GrenadeController::Active() {
    BaseExplosiveObject::Active();
    // The base Active still runs on a repeated press; only the fuse is guarded.
    if (isActived) return;
    StartFuse(tweenDelayExplosion, kFuse);
    isActived = true;
}

void GrenadeController::Explosion(Vector2 posExplosion) {
    // Tested before the base call, so a spent grenade repeats neither blast nor sound.
    if (spent()) return;
    BaseExplosiveObject::Explosion(posExplosion);
    PlaySound(VexaFramework::SoundID::GrenadeExplosion);
}

}  // namespace Tumbleworks
