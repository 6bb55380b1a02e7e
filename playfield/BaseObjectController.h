#pragma once
#include "framework/GameEvent.h"
#include "framework/SharedEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/ActionStateTable.h"
#include "playfield/IBaseActionObject.h"
#include "playfield/IGeneralObject.h"
#include "playfield/ISaveLoadObject.h"

namespace Platform {
class DistanceJoint2D;
class FixedJoint2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

/// The component on the root of every placeable item's template (weapons, explosives, materials,
/// mechanisms, vehicles and their parts, turrets, clothes pieces, single-body creatures). It gives
/// the behaviour every object shares: configuration from its item row, the action-state table,
/// the selection overlay, holding and dragging, pinning, flipping, resizing with mass, gravity
/// changes, auto-aim, the hand point for humans and the gravity tool's switch. A subclass calls
/// the base operation first and then adds its own; most operations here are empty hooks.
///
/// Template contract: objectID names an item row; the root has a 2D body; the root has a sprite
/// renderer or a descendant "mainSprite" has one; a descendant "pointHandHold" marks where a hand
/// holds the object, if humans may hold it.
class BaseObjectController : public Platform::Behaviour,
                             public IGeneralObject,
                             public IBaseActionObject,
                             public ISaveLoadObject {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BaseObjectController>& t);

    // State, in declaration order.
    bool isHolding = false;
    ObjectID objectID = ObjectID::None;
    float damage = 0;
    int initLayer = 0;
    ActionStateTable dictStatusActions;
    Platform::Ref<Platform::Rigidbody2D> mRigidbody2D;
    Platform::Ref<Platform::FixedJoint2D> fixedJointPin;
    Platform::Ref<Platform::GameObject> goHighlight;
    Platform::Ref<Platform::DistanceJoint2D> jointAutoAim;
    Platform::TweenHandle tweenAim;
    /// Raised with the object when it is destroyed (a holding human, a gravity tool).
    VexaFramework::GameEvent<Platform::GameObject*> onDestroyThis;
    bool isHumanHolding = false;
    float initMass = 0;
    Platform::Vector3 initScale{1, 1, 1};
    bool isOffGravity = false;
    float cacheGravity = 1;
    float cacheMass = 1;

    // Lifecycle hooks (subclasses call the base first).
    void Awake() override;
    void OnDestroy() override;

    // IGeneralObject.
    void HoldObject() override;
    void DropObject() override;
    MaterialType GetMaterialObject() override { return MaterialType::Concrete; }
    void StartBurn() override {}
    void Freeze() override {}
    void UnFreeze() override {}
    void StopBurn() override {}
    void SawTrigger(Platform::Vector2, Platform::GameObject*) override {}
    void SawExit(Platform::GameObject*) override {}
    void HoldActive() override {}
    void StopHoldActive() override {}
    void BeginDrag() override;
    void EndDrag() override;
    bool IsFiring() override { return false; }
    CategoryItemType GetCategoryItem() override;
    float GetCurrentGravity() final;
    void ShowHighLight(Platform::Color colorOverlay) override;
    void HideHighLight() override;
    bool IsHumanCanHold() override { return false; }
    Platform::Vector2 GetOffsetHumanHold() final;
    float GetAngleOffsetHumanHold() final;
    void HumanPickup(int layerHuman, IHumanController* humanScript) override;
    void HumanDrop() override;
    /// Only living things have an attack radius: the base answers the default one and says so
    /// once, instead of failing.
    float GetCurrentRadiusAttack() final;
    float GetWeightObject() final;
    float GetMassObject() final;
    void FlipVerticle() override {}
    bool IsVerticleObject() override { return false; }
    void ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) override;
    ObjectID GetObjectId() final { return objectID; }
    bool IsCanPierce() override { return false; }
    /// A second switch-off while off, or a switch-on while on, changes nothing, so the cached
    /// gravity and mass are never overwritten.
    void TurnOffGravityScale() final;
    void TurnOnGravityScale() final;

    // IBaseActionObject.
    void Active() override {}
    void Deactive() override {}
    void Pin(bool isPin) override;
    void ChangeGravity(float gravityScale) override;
    void ShowChangeGravity(bool isShow) final;
    void Resize(float _scale) override;
    void ShowResize(bool isShow) override;
    void Flip() override;
    void Clear() override;
    void AutoAttack(bool) override {}
    void CameraFollow(bool isFollow) override;
    void SetTeam(TeamLivingType) override {}
    void RunAnimWalk(bool) override {}
    void RunAnimSit(bool) override {}
    void RunAnimCrawl(bool) override {}
    void ClearAnim() override {}
    void AutoAim(bool isActive, float rangeAttack, float offsetAngleAim) override;
    bool GetStateAction(ActionObjectType actionType) override;
    ActionStateTable& GetStateAllAction() final { return dictStatusActions; }
    void ChangeRangeAttack(float) override {}
    void CheckAutoAttack() override {}

    // ISaveLoadObject.
    std::vector<ParaValue> GetParasObject() override { return {}; }
    void SetParasObject(const std::vector<std::string>&, const ModelObjectData&) override {}

    /// The aim loop's own state while it runs.
    struct AimLoop {
        Platform::Ref<Platform::Transform> target;
        float range = 0;
        float targetAngle = 0;
        float offsetAngle = 0;
    };
    const AimLoop& aimLoop() const { return aimLoop_; }

    /// The signed angle in degrees from +x to d (positive when d.y >= 0).
    static float AngleFromRight(Platform::Vector2 d);

protected:
    /// White untagged sprites take the colour that keeps them out of the bloom.
    virtual void ChangeColorSpriteBloom();
    /// Makes the overlay for the root's sprite, or for "mainSprite"'s, and hides it.
    virtual void CreateMainHighlightObject();
    /// A child "highlight" of the renderer's object drawing the sprite's silhouette.
    Platform::GameObject* CreateHighLightSprite(Platform::SpriteRenderer* targetSprite);

private:
    void DestroyPin();
    void EndAutoAim();
    void AimSearch();
    void AimTurn();

    AimLoop aimLoop_;
    bool radiusReported_ = false;
};

}  // namespace Tumbleworks
