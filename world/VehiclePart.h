#pragma once
#include "platform/core/Ref.h"
#include "playfield/BaseObjectController.h"
#include "playfield/IDamage.h"
#include "playfield/IPartOfBigObject.h"
#include "playfield/IVehiclePart.h"

namespace Platform {
class Collider2D;
class Joint2D;
}  // namespace Platform

namespace Tumbleworks {

/// One part of a vehicle (wheel, track, seat, panel). While jointConnectOtherPart holds, the
/// verbs given to the part go to its vehicle; when that joint breaks the part falls off for good
/// and answers as a plain object. Hits on a part reach neither it nor its vehicle.
class VehiclePart : public BaseObjectController, public IDamage, public IPartOfBigObject, public IVehiclePart {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<VehiclePart>& t);

    MaterialType materialType = MaterialType::Metal;
    Platform::Ref<Platform::Collider2D> connectCollider;
    Platform::Ref<Platform::Collider2D> breakCollider;
    Platform::Ref<Platform::Joint2D> jointConnectOtherPart;
    Platform::Ref<BaseObjectController> vehicleController;
    float fixedMass = 0;
    bool isBreaked = false;

    void Awake() override;
    void OnEnable() override;
    void OnJointBreak2D(Platform::Joint2D* joint) override;

    void TakeDamage(float, Platform::Vector2, SourceTakeDamage) override {}
    Platform::GameObject* GetParentObject() override { return GetParentControll(); }
    bool IsConnectedMainVehicle() const override;
    Platform::GameObject* GetParentControll() const override;

    MaterialType GetMaterialObject() override { return materialType; }
    CategoryItemType GetCategoryItem() override;
    void ShowHighLight(Platform::Color colorOverlay) override;
    void HideHighLight() override;
    void Resize(float _scale) override;
    void CameraFollow(bool isFollow) override;
    void ChangeGravity(float gravityScale) override;
    void Active() override;
    void Deactive() override;
    void Flip() override;
    void Pin(bool isPin) override;
    std::vector<ParaValue> GetParasObject() override;
    void SetParasObject(const std::vector<std::string>& paras, const ModelObjectData& data) override;

    /// Records the vehicle and the base mass (fixedMass when above 0); newMass is not used.
    void SetParaObject(BaseObjectController* vehicle, float newMass);
    void ChangeMass(float percentChange);
    void SetStateAction(ActionObjectType actionType, bool isActive) { dictStatusActions.Set(actionType, isActive); }
    // The part's own plain-object operations, which the vehicle calls without being called back.
    void BaseShowHightLight(Platform::Color colorOverlay) { BaseObjectController::ShowHighLight(colorOverlay); }
    void BaseHideHightLight();
    void BaseChangeGravity(float gravityScale) { BaseObjectController::ChangeGravity(gravityScale); }
    void BaseClear() { BaseObjectController::Clear(); }
    bool IsBreakedPart() const { return isBreaked; }

private:
    /// Steps of breaking off after the joint is gone (or a restore says so).
    void BreakOff();
    bool Attached() const;
};

}  // namespace Tumbleworks
