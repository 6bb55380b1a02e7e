#pragma once
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/BaseObjectController.h"
#include "playfield/IDamage.h"

namespace Tumbleworks {

/// A tree: burns, is sawn and shot, sheds leaves to bullets and blasts, and bursts into its
/// break effect at a very hard knock, one hit above its break damage, or no health left.
/// Item row: para1 health, para3 break damage.
class TreeController : public BaseObjectController, public IDamage {
public:
    static constexpr float kBreakImpulse = 500;
    static constexpr float kBurnDamage = 8;
    static constexpr float kSawDamage = 22;
    /// Leaves knocked off, a random whole number in [min, max).
    static constexpr int kExplosionLeavesMin = 3, kExplosionLeavesMax = 8;
    static constexpr int kBulletLeavesMin = 1, kBulletLeavesMax = 3;

    static void DescribeType(Platform::ComponentTypeBuilder<TreeController>& t);

    // State, in declaration order.
    Platform::Ref<Platform::Transform> trContainLeaf;
    float currentHealth = 0;
    float maxHealth = 0;
    Platform::Ref<Platform::GameObject> fireParticle;
    Platform::TweenHandle tweenBurn;
    Platform::TweenHandle tweenTakeDamage;
    bool isFiring = false;
    float markForceBreak = 0;

    float Health() const { return currentHealth; }
    /// Stores the value and breaks the tree at 0 or below.
    void SetHealth(float value);

    MaterialType GetMaterialObject() override { return MaterialType::Wood; }
    void TakeDamage(float _damage, Platform::Vector2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;
    void StartBurn() override;
    void StopBurn() override;
    void Freeze() override;
    bool IsFiring() override { return isFiring; }
    void SawTrigger(Platform::Vector2 posTrigger, Platform::GameObject* source) override;
    void SawExit(Platform::GameObject* source) override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    /// A contact with that total impulse.
    void OnImpact(float impulse);
    /// Hides the first n leaves still shown, in child order, each with its falling effect.
    void BreakRandomLeaf(int n);
    void BreakObject();
    bool IsBroken() const { return broken_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PutOutFire();
    bool broken_ = false;
};

}  // namespace Tumbleworks
