/*
 * Aims and fires a missile launcher from a repeating scan. A looping tween calls ScanTarget, which
 * rewrites trTarget and stretches the laser towards it. SpawnBullet does no search of its own: it
 * hands the missile whatever the last scan left in trTarget, so the aim can be as old as one scan
 * period. OnDisable kills the loop before the base shuts down.
 */
#include "weapons/JavelinController.h"

#include <cmath>

#include "framework/LayermaskConfig.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "weapons/BulletJavelinController.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
constexpr float kScanPeriod = 0.06f;
}  // namespace

void JavelinController::DescribeType(ComponentTypeBuilder<JavelinController>& t) { t.Base<PistolGunController>(); }

void JavelinController::Awake() {
    PistolGunController::Awake();
    LoadTemplates(PrefabName::BulletJavelin, std::nullopt);
    radiusScan = WeaponUtil::ParaFloat(objectID, 3);
    trLaser = TransformExtension::FindTransformRecursive(transform(), "laser");
    if (Transform* laser = trLaser.Get()) laser->gameObject()->SetActive(false);
}

void JavelinController::OnEnable() {
    PistolGunController::OnEnable();
    // Killing the old handle first keeps a repeated enable from leaving two scan loops running.
    Tweens::Kill(corouScanTarget);
    corouScanTarget =
        Tweens::Delay(kScanPeriod, [this] { ScanTarget(); }).SetLoops(-1).SetEase(Ease::Linear).BindTo(this);
}

void JavelinController::OnDisable() {
    Tweens::Kill(corouScanTarget);
    corouScanTarget = {};
    PistolGunController::OnDisable();
}

bool JavelinController::InCone(float x, float y) {
    // Rejects points beside or behind the origin, which also keeps the divisions below away from a
    // zero x.
    if (!(x > 0)) return false;
    // Up to about 16.7 degrees below the barrel line, and a hair above it.
    return (y < 0 && y / x > -0.3f) || (y > 0 && y / x < 0.0016f);
}

void JavelinController::ScanTarget() {
    Vector3 here = transform()->position();
    std::vector<Collider2D*> hits;
    Physics2D::OverlapCircleAll({here.x, here.y}, radiusScan, hits, LayermaskConfig::maskCanSelect);
    Transform* found = nullptr;
    for (Collider2D* c : hits) {
        Transform* t = c->gameObject()->transform();
        // Testing in local space lets one cone serve both facings and any tilt of the launcher.
        Vector3 local = transform()->InverseTransformPoint(t->position());
        if (InCone(local.x, local.y)) {
            // The first match in the query's order wins; distance is not compared.
            found = t;
            break;
        }
    }
    Transform* laser = trLaser.Get();
    if (!found) {
        if (laser && laser->gameObject()->activeSelf()) laser->gameObject()->SetActive(false);
        // Dropping the old target keeps a later shot from chasing something that has left the
        // cone.
        trTarget = nullptr;
        return;
    }
    if (laser) {
        if (!laser->gameObject()->activeSelf()) laser->gameObject()->SetActive(true);
        Vector3 from = laser->position(), to = found->position();
        Vector2 d{to.x - from.x, to.y - from.y};
        laser->SetRotationZ(std::atan2(d.y, d.x) * 57.29578f);
        float distance = std::sqrt(d.x * d.x + d.y * d.y);
        Vector3 s = laser->localScale();
        // The x scale serves as the beam's length, and its sign cancels a mirrored launcher, which
        // would otherwise turn the beam backwards. A target 3 across and 4 up is 5 away, so the
        // scale is 5 facing right and -5 facing left.
        laser->SetLocalScale({transform()->localScale().x > 0 ? distance : -distance, s.y, s.z});
    }
    trTarget = found;
}

void JavelinController::SpawnBullet() {
    // Leaves before any effect, so a call during a pause gives no recoil and never reaches
    // CountShot.
    if (WeaponUtil::IsPaused()) return;
    Transform* point = trPointSpawnBullet.Get();
    if (!bulletPrefab || !point) return;
    if (ParticleSystem* muzzle = particleMuzzle.Get()) muzzle->Play(false);
    Vector3 at = point->position();
    if (GameObject* missile = SimplePool::Spawn(bulletPrefab, at, point->rotationZ())) {
        bulletSpawnTemp = missile;
        // The size passed on is the absolute x scale, so a mirrored launcher still gives a
        // positive one. Without a human holder the layer argument is -1.
        if (auto* m = missile->GetComponent<BulletJavelinController>())
            m->StartMove(trTarget.Get(), damage, std::fabs(transform()->localScale().x),
                         isHumanHolding ? gameObject()->layer() : -1, {Ref<GameObject>(gameObject())});
    }
    // The recoil acts at the muzzle, against the barrel's direction, so it can turn the launcher
    // as well as push it.
    if (Rigidbody2D* body = mRigidbody2D.Get()) body->AddForceAtPosition(point->right() * -forceBack, {at.x, at.y});
    lastTimeAttack = Time::time();
    if (AudioSource* sound = soundGunShot.Get()) sound->Play();
    CountShot();
}

}  // namespace Tumbleworks
