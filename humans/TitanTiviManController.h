#pragma once
#include <vector>

#include "humans/HumanController.h"
#include "platform/physics/Physics2D.h"

namespace Platform {
class Animator;
class Collider2D;
}  // namespace Platform

namespace Tumbleworks {

/// The TV titan: a giant whose screen flashes every delaySpawnBullet seconds of real time while
/// it auto-attacks (slow motion and a pause do not hold the flashes back); every living thing
/// whose own root collider is in the light loses control and dies timeEffectOpponent seconds of
/// game time later. It turns the swords in its hands with it, and punches, picks up and wears
/// as any human.
///
/// Template contract, besides the human's: a descendant "lightTV" with an Animator state
/// "Active" and the collider that gives the light's shape (off); a "violetSword" below each
/// hand.
class TitanTiviManController : public HumanController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<TitanTiviManController>& t);
    static constexpr float kWalkFactor = 1.85f, kLightOn = 0.1f;
    static constexpr int kMaxCaught = 60;

    // State, in declaration order.
    float timeEffectOpponent = 5;
    float delaySpawnBullet = 0.5f;
    float lastTimeAttack = -2147483648.0f;
    Platform::Ref<Platform::Animator> animatorLightTV;
    Platform::Ref<Platform::Collider2D> colliderLight;
    std::vector<Platform::Collider2D*> hitresults;
    /// What the light can catch: the selectable layers.
    Platform::ContactFilter2D contactFilter2D;
    Platform::TweenHandle tweenLightAttack;
    std::vector<Platform::Ref<Platform::Transform>> swordHands;

    TitanTiviManController();
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Dead() override;
    void FlipAllPart(bool isRight) override;
    void AutoAttack(bool isActive) override;
    void OnDestroy() override;

    void StartLightAutoAttack();
    void LightTiviAttack();
    void StopLightAutoAttack();

    /// Flashes so far (a test's counter).
    int flashes() const { return flashes_; }

private:
    int flashes_ = 0;
};

}  // namespace Tumbleworks
