/*
 * Fires timed bursts of pooled bullets from a chain of points. A looping tween starts each burst
 * through SpawnBullet, and a second tween lasts as long as the burst and calls CatchUp on its
 * updates and at its end. CatchUp compares the bullets owed with burstFired_ and lets FireOne make
 * up the difference, so the total does not depend on the frame rate.
 */
#include "humans/ShinamyController.h"

#include <cmath>

#include "framework/SimplePool.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "playfield/IBullet.h"

using namespace Platform;
using namespace VexaFramework;

namespace {
// 2 / 0.02 is 100; the added 0.5 rounds, since a float quotient just under 100 would otherwise be
// cut to 99.
constexpr int kBurstBullets =
    static_cast<int>(ShinamyController::kBurstSeconds / ShinamyController::kBulletPeriod + 0.5f);
}

void ShinamyController::Awake() {
    BaseShinCharacterController::Awake();
    bulletTaperPrefab = Resources::Load<Template>("Bullets/bulletShinamy");
    if (!bulletTaperPrefab) Log::Error("ShinamyController: no template \"Bullets/bulletShinamy\"");
    trContainPoints = transform()->Find("containPointsSpawnBullet");
    if (!trContainPoints || trContainPoints->childCount() < 2)
        Log::Error("ShinamyController: \"containPointsSpawnBullet\" needs at least two points");
    if (Transform* aura = transform()->Find("particleAura"))
        auraEffect = aura->gameObject()->GetComponent<ParticleSystem>();
}

void ShinamyController::StartAutoAttack() {
    HumanController::StartAutoAttack();
    Tweens::Kill(tweenFrequenAttack);
    // A burst left from an earlier start must not run on beside the new one.
    Tweens::Kill(tweenSpawnBullet);
    SpawnBullet();
    tweenFrequenAttack = Tweens::Delay(kFirstWait + kSecondWait, [this] { SpawnBullet(); })
                             .SetEase(Ease::Linear)
                             .SetLoops(-1)
                             .BindTo(this);
}

void ShinamyController::StopAutoAttack() {
    HumanController::StopAutoAttack();
    Tweens::Kill(tweenFrequenAttack);
    Tweens::Kill(tweenSpawnBullet);
}

void ShinamyController::SpawnBullet() {
    Tweens::Kill(tweenSpawnBullet);
    if (ParticleSystem* aura = auraEffect.Get()) aura->Play();
    // Both values are reset together, because CatchUp measures the debt from this time and this
    // count.
    burstStart_ = Time::time();
    burstFired_ = 0;
    // The final call passes true and fires whatever the updates left over, even if the clock falls
    // slightly short.
    tweenSpawnBullet =
        Tweens::Delay(kBurstSeconds, [this] { CatchUp(true); }).OnUpdate([this] { CatchUp(false); }).BindTo(this);
}

void ShinamyController::CatchUp(bool finished) {
    // By game time, not by step: a slow-motion step is shorter, and the burst keeps its count.
    const int owed =
        finished ? kBurstBullets
                 : std::min(kBurstBullets, static_cast<int>((Time::time() - burstStart_) / kBulletPeriod + 1e-3f));
    // After 0.05 s two bullets are owed; at 0.1 s five are, so that update fires three. The small
    // 1e-3 above keeps a quotient just under a whole number from losing a bullet.
    while (burstFired_ < owed) {
        // Counted before firing, so a shot that FireOne gives up on is spent and the loop still
        // ends.
        ++burstFired_;
        FireOne();
    }
}

void ShinamyController::FireOne() {
    Transform* chain = trContainPoints.Get();
    if (!bulletTaperPrefab || !chain || chain->childCount() < 2) return;
    const int n = chain->childCount();
    // The integer range leaves out n - 1, so i + 1 is a valid child: four points give i from 0 to
    // 2.
    const int i = Random::Range(0, n - 1);
    const float t = Random::Range(0.0f, 1.0f);
    Transform* a = chain->GetChild(i);
    Transform* b = chain->GetChild(i + 1);
    const Vector3 pa = a->position(), pb = b->position();
    const Vector3 at = pa + (pb - pa) * t;
    const Vector2 ra = a->right(), rb = b->right();
    // Blends the two points' right axes by the same t as the position, so the direction turns
    // gradually along the segment.
    Vector2 dir = ra + (rb - ra) * t;
    // Opposite axes cancel out halfway, and a zero vector cannot be normalized.
    if (dir.Magnitude() < 1e-6f) dir = ra;
    // A root mirrored on x fires the other way.
    dir = dir.Normalized() * (transform()->localScale().x > 0 ? 1.0f : -1.0f);
    const float angle = std::atan2(dir.y, dir.x) * 180.0f / 3.14159265f;
    GameObject* bullet = SimplePool::Spawn(bulletTaperPrefab, {at.x, at.y, 0}, angle);
    if (!bullet) return;
    if (auto* flight = bullet->GetComponent<Tumbleworks::IBullet>())
        flight->StartMove(kBulletDamage, transform()->localScale().y, gameObject()->layer(),
                          {Ref<GameObject>(gameObject())});
}
