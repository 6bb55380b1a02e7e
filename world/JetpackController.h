#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/IAccessoryObject.h"
#include "playfield/IJetpack.h"
#include "world/BaseMechanicObject.h"

namespace Platform {
class ConstantForce2D;
class Rigidbody2D;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

/// The jetpack: worn on a living human's middle body (dragged against it, or put back by a saved
/// map), it is switched on and off by its wearer. Flying, it shows its flame and, every 0.06 s,
/// keeps the wearer upright and sets the force on the wearer's root: up to a hover height a
/// little above the ground, forward while the wearer walks, toward the nearest living thing
/// while it auto-attacks. No human takes it in hand.
///
/// Template contract, besides the base's: a descendant "engineEffect" (the flame).
class JetpackController : public BaseMechanicObject, public IAccessoryObject, public IJetpack {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<JetpackController>& t);

    /// Period of the balance routine, and the share of the way to upright each step turns.
    static constexpr float kBalancePeriod = 0.06f, kTurnShare = 0.08f;
    /// The hover height is this far above the ground below, at random.
    static constexpr float kHoverMin = 2.5f, kHoverMax = 3.0f;
    static constexpr float kGroundRay = 3000;
    /// Worn size and place on the middle body.
    static constexpr float kWornScale = 0.95f;
    static constexpr Platform::Vector2 kWornOffset{-0.025f, 0};
    /// A meat wearer's forces are these multiples of the rainbow man's mass.
    static constexpr float kMeatUp = 14.5f, kMeatDown = 11.0f;
    /// Chasing: the horizontal force per unit of distance; the height margin over the target.
    static constexpr float kChaseForce = 15, kChaseAbove = 0.2f;
    /// Walking: the forward force as a share of the upward one.
    static constexpr float kForwardShare = 0.05f;

    // State, in declaration order.
    Platform::Ref<Platform::GameObject> targetApply;
    Platform::Ref<Platform::GameObject> engineEffect;
    float targetHeightFlying = 0;
    Platform::TweenHandle corouAutoBalance;
    float deltaTimeFindTarget = 1.5f;
    Platform::Ref<Platform::Rigidbody2D> rigiBodyHeadHuman;
    Platform::Ref<Platform::ConstantForce2D> constantForceHead;
    Platform::Ref<Platform::Transform> trTarget;
    float forceFlyingUp = 400;
    float forceFlyingDown = 300;
    bool isFlyingForward = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;

    void Active() override;
    void Deactive() override;
    void AutoAttack(bool isActive) override;
    void Flip() override;
    bool IsHumanCanHold() override { return false; }
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
    void CommandWalk(bool isWalk) override { isFlyingForward = isWalk; }

    BodyType TargetBodyPartApply() override { return BodyType::MiddleBody; }
    /// Worn through the part's human; refused (the part already wears something, or it is no
    /// human's part), it stays loose where it is, with no wearer.
    void ApplyAccessoryToHuman(Platform::GameObject* _accessory, Platform::GameObject* _bodyPart,
                               bool isApplyUsingMenu) override;

    std::vector<ParaValue> GetParasObject() override;
    /// [wearer, part by name or path]; a missing part puts it on the wearer's root, a missing
    /// wearer leaves it loose.
    void SetParasObject(const std::vector<std::string>& paras, const ModelObjectData& data) override;

    /// One step of the balance routine (public for tests).
    void BalanceStep();
    bool IsFlying() const { return dictStatusActions.Get(ActionObjectType::Active); }

private:
    bool WearerDied() const;
    float stepCounter_ = 0;
    bool firstStep_ = true;
};

}  // namespace Tumbleworks
