#pragma once
#include <memory>

#include "humans/BaseShinCharacterController.h"

namespace Platform {
class Template;
}

/// Casts a flying shadow hole while its auto attack runs: at once unless one was cast less than
/// 5 s of game time ago, then every 5 s, each after a 1 s warning at "EffectPreSpawn". The hole
/// spares the caster's own bodies.
///
/// Template contract, besides the human's: "EffectPreSpawn"; the template
/// "Other/BlackHoleShinshadow" whose root answers IAttractHole.
class ShinShadowController : public BaseShinCharacterController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ShinShadowController>& t) {
        t.Base<BaseShinCharacterController>();
    }

    static constexpr float kCastPeriod = 5, kWarning = 1;

    // State, in declaration order.
    std::shared_ptr<const Platform::Template> blackHolePrefab;
    Platform::Ref<Platform::GameObject> effectPreSpawn;
    Platform::TweenHandle tweenSpawnProjectile;
    Platform::TweenHandle tweenDelayInstanceProjectile;
    float lastTimeSpawnBlackhole = 0;

    void Awake() override;
    void StartAutoAttack() override;
    void StopAutoAttack() override;

    void SpawnBlackhole();
};
