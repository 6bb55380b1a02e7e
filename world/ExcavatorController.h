#pragma once
#include <vector>

#include "platform/render/IAnimationEventReceiver.h"
#include "playfield/IDamage.h"
#include "world/BaseVehicleController.h"

namespace Platform {
class Animator;
class Collider2D;
}  // namespace Platform

namespace Tumbleworks {

/// An excavator on tracks with health (para4): while on it drives until something living or a
/// weapon is within 0.3 of "pointRaycast", then stops and digs (animator bool "Attack"); its
/// bucket ("excavator cut_1") deals the row's damage on contact while the dig animation strikes.
/// Broken, it smokes, its animation stops and it never drives again.
class ExcavatorController : public BaseVehicleController, public IDamage, public Platform::IAnimationEventReceiver {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ExcavatorController>& t) {
        t.Base<BaseVehicleController>();
    }

    static constexpr float kSenseRadius = 0.3f;

    Platform::Ref<Platform::Rigidbody2D> rigiMidWheelFirst, rigiMidWheelLast;
    std::vector<Platform::Ref<Platform::Transform>> trSmallWheels;
    Platform::Ref<Platform::Transform> trChainAbove, trChainBelow;
    float markResetChain = 0.24f;
    float mappingWheelAndChain = 0.002617994f;
    float cacheLastRotationFirstWheel = 0, cacheLastRotationLastWheel = 0, deltaAngleWheel = 0;
    std::vector<Platform::Ref<Platform::GameObject>> goHightLightChilds;
    float currentHealth = 0;
    Platform::Ref<Platform::GameObject> breakEffect;
    Platform::Ref<Platform::Animator> mAnimator;
    bool isTargetFrontAvailable = false;
    Platform::Ref<Platform::Transform> trPointRaycast;
    Platform::Ref<Platform::Collider2D> colliderAttack;
    bool isAttacking = false;
    bool isFindedTarget = false;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void OnAnimationEvent(const std::string& function) override;

    void TakeDamage(float _damage, Platform::Vector2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;
    virtual void BreakVehicle();
    float Health() const { return currentHealth; }
    void SetHealth(float value);
    bool IsObstructionAvailable() const { return isTargetFrontAvailable; }
    void SetObstructionAvailable(bool value);
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }

    void Active() override;
    void Deactive() override;
    void Pin(bool isPin) override;
    void ShowHighLight(Platform::Color colorOverlay) override;
    void HideHighLight() override;
    std::vector<ParaValue> GetParasObject() override;
    void SetParasObject(const std::vector<std::string>& paras, const ModelObjectData& data) override;

    void StartAutoAttack() {}
    void StopAutoAttack();
    void StartAttackAnimEvent() { isAttacking = true; }
    void StopAttackAnimEvent() { isAttacking = false; }
    /// The sensing of one physics step (only while on).
    void Sense();
    void TrackStep();

protected:
    void CreateMainHighlightObject() override;

private:
    void Break();
};

}  // namespace Tumbleworks
