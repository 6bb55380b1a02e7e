#pragma once
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/BaseObjectController.h"
#include "playfield/IDamage.h"

namespace Platform {
class Sprite;
}

namespace Tumbleworks {

/// A brick or stone wall: loses health to hard contacts, damage and saws, shows its cracks one
/// sprite step at a time, and falls apart into its hidden pieces. Item row: para1 health,
/// para2 break impulse, para3 damage impulse.
class BrickwallController : public BaseObjectController, public IDamage {
public:
    /// A contact above the damage impulse takes this many health points per unit of impulse.
    static constexpr float kImpactDamageFactor = 3;
    static constexpr float kSawDamage = 15;
    /// The pieces' push: a random whole number in [kPushMin, kPushMax) times a unit-circle point.
    static constexpr int kPushMin = 80, kPushMax = 120;

    static void DescribeType(Platform::ComponentTypeBuilder<BrickwallController>& t);

    // State, in declaration order.
    /// The crack stages; the one at index 0 is never shown.
    std::vector<std::shared_ptr<Platform::Sprite>> spriteState;
    /// Fractions of the full health, one per sprite: below entry i the sprite i is shown.
    std::vector<float> percentHealthChangeState;
    float currentHealth = 0;
    float maxHealth = 0;
    Platform::TweenHandle tweenTakeDamage;
    int currentState = 0;
    Platform::Ref<Platform::Transform> trContainBreak;
    float forceBreak = 0;
    float forceImpact = 0;

    float Health() const { return currentHealth; }
    /// Stores the value, steps the cracks at most one sprite, and breaks the wall at 0 or below.
    void SetHealth(float value);

    MaterialType GetMaterialObject() override { return MaterialType::Concrete; }
    void TakeDamage(float _damage, Platform::Vector2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;
    void SawTrigger(Platform::Vector2 posTrigger, Platform::GameObject* source) override;
    void SawExit(Platform::GameObject* source) override;
    void EndDrag() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    /// A contact with that total impulse.
    void OnImpact(float impulse);
    void BreakObject();
    bool IsBroken() const { return broken_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool broken_ = false;
};

}  // namespace Tumbleworks
