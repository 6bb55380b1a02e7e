#pragma once
#include <string>
#include <vector>

#include "framework/GameEvent.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/BaseObjectController.h"
#include "playfield/IAccessoryObject.h"

namespace Platform {
class FrictionJoint2D;
class RelativeJoint2D;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

/// The parachute: worn on a living human's upper body (dragged against it, or put back by a
/// saved map or group). Switched on, the canopy unfolds and the wearer's part is tied to a drag
/// point whose friction brakes the fall, by the wearer's material; switched off it folds and the
/// tie goes. The wearer opens it in the air and folds it on landing; a dead wearer's stays as it
/// is. No human takes it in hand.
///
/// Template contract, besides the base's: a descendant "contain" (the canopy, scaled 0 folded
/// to 1 open) and a descendant "pointHold" with a 2D body and a FrictionJoint2D (the drag point);
/// the item row's para1 is the friction for wearers of other materials.
class ParachuteController : public BaseObjectController, public IAccessoryObject {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ParachuteController>& t);

    static constexpr float kOpenTime = 0.35f, kFoldTime = 0.3f;
    static constexpr Platform::Vector2 kWornOffset{-0.031f, -0.06f};
    static constexpr float kLinkForce = 1000000, kLinkTorque = 1000000;

    // State, in declaration order.
    Platform::Ref<Platform::GameObject> targetApply;
    Platform::Ref<Platform::Transform> trContain;
    Platform::Ref<Platform::Transform> trPointHold;
    Platform::Vector2 defLocalPosHold{};
    Platform::Ref<Platform::RelativeJoint2D> joint2DConnectPoint;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;

    bool IsHumanCanHold() override { return false; }
    MaterialType GetMaterialObject() override { return MaterialType::Fabric; }
    void Active() override;
    void Deactive() override;

    BodyType TargetBodyPartApply() override { return BodyType::UpperBody; }
    /// Worn through the part's human; refused, it stays loose where it is, with no wearer.
    void ApplyAccessoryToHuman(Platform::GameObject* _accessory, Platform::GameObject* _bodyPart,
                               bool isApplyUsingMenu) override;

    std::vector<ParaValue> GetParasObject() override;
    /// [wearer, direct child of the wearer]; a missing child puts it on the wearer itself, a
    /// missing wearer leaves it loose.
    void SetParasObject(const std::vector<std::string>& paras, const ModelObjectData& data) override;

    /// The drag point's friction for a wearer of that material; the row's for the others.
    static float FrictionFor(MaterialType material, float rowForce);
    Platform::FrictionJoint2D* DragFriction() const;
    bool IsOpen() const { return dictStatusActions.Get(ActionObjectType::Active); }

private:
    void OnResumeGame();
    void Link();
    void Unlink();
    bool WearerDied() const;
    Platform::TweenHandle tweenCanopy_;
    float rowFriction_ = 0;
    VexaFramework::EventToken resume_, pause_;
};

}  // namespace Tumbleworks
