#pragma once
#include <memory>

#include "humans/BaseShinCharacterController.h"

namespace Platform {
class ParticleSystem;
class Template;
}  // namespace Platform

/// Fires bursts of taper bullets from points along a chain: a 2 s burst when its auto attack
/// starts and again every 8 s, one bullet per 0.02 s of game time (so a burst is 100 bullets at
/// any time scale), each from a random point between two neighbouring points of the chain.
///
/// Template contract, besides the human's: "containPointsSpawnBullet" with at least two point
/// children, "particleAura" with a particle effect; the template "Bullets/bulletShinamy".
class ShinamyController : public BaseShinCharacterController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ShinamyController>& t) {
        t.Base<BaseShinCharacterController>();
    }

    static constexpr float kBurstSeconds = 2, kFirstWait = 3, kSecondWait = 5, kBulletPeriod = 0.02f;
    static constexpr float kBulletDamage = 15;

    // State, in declaration order.
    std::shared_ptr<const Platform::Template> bulletTaperPrefab;
    Platform::Ref<Platform::Transform> trContainPoints;
    Platform::Ref<Platform::ParticleSystem> auraEffect;
    Platform::TweenHandle tweenFrequenAttack;
    Platform::TweenHandle tweenSpawnBullet;

    void Awake() override;
    void FlipAllPart(bool isRight) override { HumanController::FlipAllPart(isRight); }
    void StartAutoAttack() override;
    void StopAutoAttack() override;

    void SpawnBullet();
    /// Bullets fired by the running burst so far.
    int burstFired() const { return burstFired_; }

private:
    void FireOne();
    /// Fires the bullets the burst owes up to the game time elapsed.
    void CatchUp(bool finished);

    float burstStart_ = 0;
    int burstFired_ = 0;
};
