#pragma once
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/BaseObjectController.h"
#include "playfield/IDamage.h"

namespace Tumbleworks {

/// Wooden things (boxes, floors, stairs, chairs): lose health to hard contacts, damage, fire and
/// saws, catch fire from burning objects, take blades and needles, and fall apart into their
/// hidden pieces. Item row: para1 health, para2 damage impulse, para3 break impulse.
class WoodBoxController : public BaseObjectController, public IDamage {
public:
    static constexpr float kBurnDamage = 8;
    static constexpr float kSawDamage = 15;
    /// The pieces' push: a unit-circle point times a share in this range of the box's mass.
    static constexpr float kPushShareMin = 0.7f, kPushShareMax = 1.0f;

    static void DescribeType(Platform::ComponentTypeBuilder<WoodBoxController>& t);

    // State, in declaration order.
    float currentHealth = 0;
    float maxHealth = 0;
    Platform::Ref<Platform::GameObject> fireParticle;
    Platform::TweenHandle tweenBurn;
    Platform::TweenHandle tweenTakeDamage;
    bool isFiring = false;
    Platform::Ref<Platform::Transform> trContainBreak;
    bool isBreaked = false;
    float markForceTakeDamage = 0;
    float markForceBreak = 0;

    float Health() const { return currentHealth; }
    /// Stores the value and breaks the box at 0 or below.
    void SetHealth(float value);

    MaterialType GetMaterialObject() override { return MaterialType::Wood; }
    void TakeDamage(float _damage, Platform::Vector2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;
    void StartBurn() override;
    void StopBurn() override;
    void Freeze() override;
    bool IsFiring() override { return isFiring; }
    bool IsCanPierce() override { return true; }
    void SawTrigger(Platform::Vector2 posTrigger, Platform::GameObject* source) override;
    void SawExit(Platform::GameObject* source) override;
    void EndDrag() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    /// A contact with that total impulse with other (null when it answers no IGeneralObject).
    void OnImpact(float impulse, IGeneralObject* other);
    void BreakObject();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PutOutFire();
};

}  // namespace Tumbleworks
