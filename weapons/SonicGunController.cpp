/*
 * Fires one shot as three waves: the first at once from SpawnBullet, the other two from a looping
 * tween that advances wave_. SpawnWave does the work for each, and the index decides which wave
 * can touch things and brings recoil, sound, cooldown and shot count.
 */
#include "weapons/SonicGunController.h"

#include "framework/SimplePool.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "weapons/SonicBulletController.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
constexpr int kWaves = 3;
constexpr float kWaveGap = 0.1f;
}  // namespace

void SonicGunController::DescribeType(ComponentTypeBuilder<SonicGunController>& t) { t.Base<PistolGunController>(); }

void SonicGunController::Awake() {
    PistolGunController::Awake();
    LoadTemplates(PrefabName::BulletSonicGun, std::nullopt);
    forceImpact = WeaponUtil::ParaFloat(objectID, 3);
}

void SonicGunController::SpawnBullet() {
    // A new shot drops the waves still due from the last one, so two tweens never advance wave_
    // together.
    Tweens::Kill(corouSpawnBullet);
    wave_ = 0;
    SpawnWave(0);
    // The other waves follow on game time, so a pause holds them back.
    corouSpawnBullet =
        Tweens::Delay(kWaveGap, [this] { SpawnWave(++wave_); }).SetLoops(kWaves - 1).SetEase(Ease::Linear).BindTo(this);
}

void SonicGunController::SpawnWave(int index) {
    Transform* point = trPointSpawnBullet.Get();
    if (!bulletPrefab || !point || index >= kWaves) return;
    Vector3 at = point->position();
    if (GameObject* wave = SimplePool::Spawn(bulletPrefab, at, 0)) {
        bulletSpawnTemp = wave;
        if (auto* w = wave->GetComponent<SonicBulletController>())
            w->StartMove(transform(), isHumanHolding ? gameObject()->layer() : -1, damage, forceImpact, index != 0);
    }
    // Waves 1 and 2 stop here, so a burst counts as one shot and the cooldown runs from its first
    // wave.
    if (index != 0) return;
    // Recoil pushes against the muzzle's direction at the muzzle itself, so it can also turn the
    // gun.
    if (Rigidbody2D* body = mRigidbody2D.Get()) body->AddForceAtPosition(point->right() * -forceBack, {at.x, at.y});
    lastTimeAttack = Time::time();
    if (AudioSource* sound = soundGunShot.Get()) sound->Play();
    CountShot();
}

}  // namespace Tumbleworks
