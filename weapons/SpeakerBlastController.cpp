/*
 * Fires a burst of waves from a routine rather than a tween. Active checks the set-up and the
 * cooldown, then starts ieSpawnBullet, which spawns a wave, waits and repeats. The cooldown is
 * stamped by the routine at its first wave, and OnDisable ends a burst under way.
 */
#include "weapons/SpeakerBlastController.h"

#include "framework/SimplePool.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/routine/Routines.h"
#include "weapons/SonicBulletController.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void SpeakerBlastController::DescribeType(ComponentTypeBuilder<SpeakerBlastController>& t) {
    t.Base<BaseWornBlaster>();
}

void SpeakerBlastController::Awake() {
    BaseWornBlaster::Awake();
    delaySpawnBullet = WeaponUtil::ParaFloat(objectID, 1);
    forceImpact = WeaponUtil::ParaFloat(objectID, 3);
    soundGunShot = gameObject()->GetComponent<AudioSource>();
    trPointSpawnBullet = RequireChild("pointSpawnBullet");
    bulletPrefab = WeaponUtil::LoadPrefab(PrefabName::BulletSonicGun, gameObject()->name);
}

void SpeakerBlastController::OnDisable() {
    BaseWornBlaster::OnDisable();
    Routines::Stop(corouSpawnBullet);
    corouSpawnBullet = {};
}

void SpeakerBlastController::Active() {
    if (!trPointSpawnBullet || !bulletPrefab) return;
    if (!(delaySpawnBullet < Time::time() - lastTimeAttack)) return;
    // With a cooldown shorter than the burst, the old routine would otherwise mix its waves with
    // the new ones.
    Routines::Stop(corouSpawnBullet);
    corouSpawnBullet = Routines::Start(this, ieSpawnBullet());
    ++burstsFired_;
}

Routine SpeakerBlastController::ieSpawnBullet() {
    for (int i = 0; i < kWaves; ++i) {
        Transform* point = trPointSpawnBullet.Get();
        // Checked again for each wave, as the spawn point may have gone during the wait.
        if (!point || !bulletPrefab) co_return;
        // Passing i != 0 turns the collider off for the second and third waves, so one burst hits
        // with its first wave only.
        if (GameObject* wave = SimplePool::Spawn(bulletPrefab, point->position(), 0))
            if (auto* sonic = wave->GetComponent<SonicBulletController>())
                sonic->StartMove(transform(), isHumanHolding ? gameObject()->layer() : -1, damage, forceImpact, i != 0);
        if (i == 0) {
            lastTimeAttack = Time::time();
            if (AudioSource* sound = soundGunShot.Get()) sound->Play();
        }
        co_await WaitForSeconds(kWaveGap);
    }
}

}  // namespace Tumbleworks
