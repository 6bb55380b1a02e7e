/*
 * Turns an open gate into one pooled projectile, along with its flash, recoil, casing and sound.
 * Active asks the gate and calls SpawnBullet, which stamps lastTimeAttack and so closes the gate
 * again. HoldActive reads the same stamp to time the first call of its loop.
 */
#include "weapons/PistolGunController.h"

#include <algorithm>
#include <cmath>

#include "framework/SimplePool.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "playfield/IBullet.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
// A loop period of zero would call back without end within one frame.
constexpr float kMinLoopPeriod = 0.01f;
}  // namespace

void PistolGunController::DescribeType(ComponentTypeBuilder<PistolGunController>& t) { t.Base<BaseGunController>(); }

void PistolGunController::Awake() {
    BaseGunController::Awake();
    // A subclass that runs this Awake first can call LoadTemplates again to replace both
    // templates.
    LoadTemplates(PrefabName::BulletPistol, PrefabName::ShellsCasingPistol);
    soundGunShot = gameObject()->GetComponent<AudioSource>();
}

void PistolGunController::LoadTemplates(PrefabName bullet, std::optional<PrefabName> casing) {
    bulletPrefab = WeaponUtil::LoadPrefab(bullet, gameObject()->name);
    shellsCasePrefab = casing ? WeaponUtil::LoadPrefab(*casing, gameObject()->name) : nullptr;
}

void PistolGunController::Active() {
    BaseGunController::Active();
    if (IsDelayPassed()) SpawnBullet();
}

void PistolGunController::Deactive() { BaseGunController::Deactive(); }

void PistolGunController::SpawnBullet() {
    // Leaves before the stamp and the effects, so a refused shot costs no delay.
    if (WeaponUtil::IsPaused()) return;
    Transform* point = trPointSpawnBullet.Get();
    if (!bulletPrefab || !point) return;  // reported when the template was loaded
    if (isMuzzleFlash)
        if (ParticleSystem* muzzle = particleMuzzle.Get()) muzzle->Play(true);
    Vector3 at = point->position();
    GameObject* bullet = SimplePool::Spawn(bulletPrefab, at, point->rotationZ());
    bulletSpawnTemp = bullet;
    if (bullet)
        if (auto* b = bullet->GetComponent<IBullet>())
            b->StartMove(damage, std::fabs(transform()->localScale().x), isHumanHolding ? gameObject()->layer() : -1,
                         {Ref<GameObject>(gameObject())});
    // Recoil pushes against the barrel's direction at the muzzle, so it can also turn the gun when
    // the muzzle is off the centre of mass.
    if (Rigidbody2D* body = mRigidbody2D.Get()) body->AddForceAtPosition(point->right() * -forceBack, {at.x, at.y});
    EjectCasing();
    lastTimeAttack = Time::time();
    if (AudioSource* sound = soundGunShot.Get()) sound->Play();
    // Must follow StartMove, which may choose a layer itself: RubberBulletController falls back to
    // the default layer on -1, and this puts the gun's layer in its place.
    if (bullet) bullet->SetLayer(gameObject()->layer());
    CountShot();
}

void PistolGunController::EjectCasing() {
    if (isSpawnShellBullet) WeaponUtil::EjectCasing(shellsCasePrefab, trPointSpawnShells.Get(), transform());
}

void PistolGunController::HoldActive() {
    if (WeaponUtil::IsPaused()) return;
    Tweens::Kill(tweenHoldActive);
    float since = Time::time() - lastTimeAttack;
    // Only the rest of the delay is waited: with a delay of 0.5 and a shot 0.2 ago, the loop
    // starts in 0.3.
    float first = delaySpawnBullet < since ? 0 : delaySpawnBullet - since;
    tweenHoldActive = Tweens::Delay(
                          std::max(delaySpawnBullet, kMinLoopPeriod), [this] { LoopActive(); }, TweenClock::Real)
                          .SetDelay(first)
                          .SetEase(Ease::Linear)
                          .SetLoops(-1)
                          .OnStart([this] { LoopActive(); })
                          .BindTo(this);
}

void PistolGunController::StopHoldActive() {
    Tweens::Kill(tweenHoldActive);
    tweenHoldActive = {};
}

void PistolGunController::OnApplicationPause(bool paused) {
    // Coming back does not restart the loop; HoldActive has to be called again.
    if (paused) StopHoldActive();
}

}  // namespace Tumbleworks
