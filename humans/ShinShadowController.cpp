/*
 * Casts pooled shadow holes on a timer, each announced by a warning effect that also marks where
 * the hole appears. One looping tween paces the casts and a second, one-shot tween carries the
 * warning and then the spawn, so stopping has to kill both. Each cast stamps its start time, and
 * the next start of the auto attack compares against that stamp.
 */
#include "humans/ShinShadowController.h"

#include <cmath>

#include "framework/SimplePool.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "playfield/IAttractHole.h"

using namespace Platform;
using namespace VexaFramework;

void ShinShadowController::Awake() {
    BaseShinCharacterController::Awake();
    scaleForceWalk = 1.7f;
    scaleForceHead = 1.1f;
    if (Transform* pre = transform()->Find("EffectPreSpawn")) {
        effectPreSpawn = pre->gameObject();
        pre->gameObject()->SetActive(false);
    } else {
        Log::Error("ShinShadowController: no \"EffectPreSpawn\"");
    }
    blackHolePrefab = Resources::Load<Template>("Other/BlackHoleShinshadow");
    if (!blackHolePrefab) Log::Warning("ShinShadowController: no template \"Other/BlackHoleShinshadow\"");
}

void ShinShadowController::StartAutoAttack() {
    HumanController::StartAutoAttack();
    // With a cast at 12 s and a restart at 15 s, 3 is not over 5, so the first hole waits for the
    // new loop's first round at 20 s.
    if (Time::time() - lastTimeSpawnBlackhole > kCastPeriod) SpawnBlackhole();
    Tweens::Kill(tweenSpawnProjectile);
    tweenSpawnProjectile =
        Tweens::Delay(kCastPeriod, [this] { SpawnBlackhole(); }).SetEase(Ease::Linear).SetLoops(-1).BindTo(this);
}

void ShinShadowController::StopAutoAttack() {
    HumanController::StopAutoAttack();
    Tweens::Kill(tweenSpawnProjectile);
    Tweens::Kill(tweenDelayInstanceProjectile);
    // The callback that would hide the warning has just been killed, so it is hidden here.
    if (GameObject* pre = effectPreSpawn.Get()) pre->SetActive(false);
}

void ShinShadowController::SpawnBlackhole() {
    lastTimeSpawnBlackhole = Time::time();
    Tweens::Kill(tweenDelayInstanceProjectile);
    GameObject* pre = effectPreSpawn.Get();
    if (pre) pre->SetActive(true);
    tweenDelayInstanceProjectile =
        Tweens::Delay(kWarning, [this] {
            GameObject* warn = effectPreSpawn.Get();
            // The hole takes its position from the effect, so without the effect there is no cast.
            if (!warn) return;
            warn->SetActive(false);
            if (!blackHolePrefab) return;
            const float sx = transform()->localScale().x;
            // The sign of the x scale picks the side: angles near 0 when positive, near 180
            // otherwise.
            const int angle = sx > 0 ? Random::Range(0, 15) : Random::Range(165, 180);
            GameObject* hole =
                SimplePool::Spawn(blackHolePrefab, warn->transform()->position(), static_cast<float>(angle));
            if (!hole) return;
            // Half the caster's size, kept positive because the direction is already in the angle:
            // an x scale of -1.2 gives 0.6.
            const float s = 0.5f * std::fabs(sx);
            hole->transform()->SetLocalScale({s, s, s});
            auto* attract = hole->GetComponent<Tumbleworks::IAttractHole>();
            if (!attract) return;
            // The caster's bodies are handed over before the hole is set moving.
            attract->SetIgnoreAttractObjects(gameObject()->GetComponentsInChildren<Rigidbody2D>(true));
            attract->StartMove();
        }).BindTo(this);
}
