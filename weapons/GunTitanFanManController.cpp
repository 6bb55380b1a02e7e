/*
 * Fires a burst for each shot. SpawnBullet returns early when paused or lacking a prefab or muzzle
 * point; otherwise it empties lastBurst_ and calls SpawnOne for each bullet. SpawnOne aims, spawns
 * and launches one bullet and appends it, so lastBurst_ describes the latest shot only. The muzzle
 * flash, casing and sound happen at most once per burst.
 */
#include "weapons/GunTitanFanManController.h"

#include <cmath>

#include "framework/SimplePool.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "playfield/IBullet.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

GameObject* GunTitanFanManController::SpawnOne() {
    Transform* point = trPointSpawnBullet.Get();
    // With the muzzle at 10 degrees and a spread of 3, the shot leaves at 13 facing right and at
    // 193 facing left.
    const float spread = Random::Range(-kSpread, kSpread);
    // Rotation does not mirror with the scale: a titan facing left turns the shot round.
    const float angle =
        transform()->lossyScale().x > 0 ? point->rotationZ() + spread : point->rotationZ() + 180 + spread;
    GameObject* bullet = SimplePool::Spawn(bulletPrefab, point->position(), angle);
    if (!bullet) return nullptr;
    if (auto* b = bullet->GetComponent<IBullet>()) {
        Transform* carrier = transform()->parent();
        // The parent's layer is passed as the one to exclude; -1 stands for a gun without a
        // parent.
        int excludeLayer = carrier ? carrier->gameObject()->layer() : -1;
        // The absolute value keeps the size positive when the gun is mirrored.
        b->StartMove(WeaponUtil::RowDamage(ownerId), std::fabs(transform()->localScale().x), excludeLayer,
                     {Ref<GameObject>(gameObject())});
    }
    lastBurst_.emplace_back(bullet);
    return bullet;
}

void GunTitanFanManController::SpawnBullet() {
    if (WeaponUtil::IsPaused()) return;
    if (!bulletPrefab || !trPointSpawnBullet) return;  // reported when the template was loaded
    if (isMuzzleFlash)
        if (ParticleSystem* muzzle = particleMuzzle.Get()) muzzle->Play(true);
    lastBurst_.clear();
    GameObject* last = SpawnOne();
    // Two separate draws, each true for 0 to 49 out of 0 to 99: one bullet a quarter of the time,
    // two half of the time, three a quarter. A failed spawn leaves last at the bullet before it.
    for (int i = 0; i < 2; ++i)
        if (Random::Range(0, 100) < 50)
            if (GameObject* more = SpawnOne()) last = more;
    if (isSpawnShellBullet) WeaponUtil::EjectCasing(shellsCasePrefab, trPointSpawnShells.Get(), transform());
    lastTimeAttack = Time::time();
    if (AudioSource* sound = soundGunShot.Get()) sound->Play();
    // Only the last bullet spawned is put on the gun's layer, after its launch; it is null when no
    // spawn succeeded.
    if (last) last->SetLayer(gameObject()->layer());
}

}  // namespace Tumbleworks
