#pragma once
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "playfield/BaseObjectController.h"
#include "playfield/ISaveChildObject.h"
#include "playfield/IVehicleController.h"

namespace Platform {
class ConstantForce2D;
class FrictionJoint2D;
class Rigidbody2D;
}  // namespace Platform

namespace Tumbleworks {

class VehiclePart;

/// The root of a vehicle: a body with jointed parts below it. It drives with a constant force
/// along its own x axis (para1 of its row, turned by facing), hands the action verbs on to its
/// parts, rescales force, friction torques and part masses on resize and saves [broken, size].
///
/// Template contract: every VehiclePart lies below the root; the drive needs a ConstantForce2D
/// on the root. Nothing drives while the vehicle is broken.
class BaseVehicleController : public BaseObjectController, public ISaveChildObject, public IVehicleController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BaseVehicleController>& t);

    std::vector<Platform::Ref<VehiclePart>> parts;
    /// Each part's local position at creation, by the index in parts.
    std::vector<Platform::Vector3> defLocalPosPart;
    Platform::Ref<Platform::ConstantForce2D> constanceForce2D;
    bool isBreaked = false;
    float forceActive = 0;
    float defForceActive = 0;
    float initScaleObject = 1;
    std::vector<std::pair<Platform::Ref<Platform::FrictionJoint2D>, float>> dictTorqueFrictionChild;

    void Awake() override;

    // IVehicleController: a part that breaks off changes nothing on the vehicle.
    void BreakPart(IVehiclePart&) override {}
    void TurnOffGravityAllPart() override;
    void TurnOnGravityAllPart() override;

    void Active() override;
    void Deactive() override;
    void Flip() override;
    void Pin(bool isPin) override;
    void ChangeGravity(float gravityScale) override;
    void Clear() override;
    void Resize(float _scale) override;
    void ShowHighLight(Platform::Color colorOverlay) override;
    void HideHighLight() override;
    std::vector<ParaValue> GetParasObject() override;
    void SetParasObject(const std::vector<std::string>& paras, const ModelObjectData& data) override;

    /// The drive force by facing: (forceActive, 0), negated facing left.
    Platform::Vector2 DriveForce() const;

protected:
    /// Sets the drive on the constant force, unless the vehicle is broken.
    void ApplyDrive();
    void StopDrive();
    /// [broken, size]: false with a log line when the texts cannot be read (the vehicle stays
    /// as it is).
    bool ReadBrokenAndSize(const std::vector<std::string>& paras, size_t count, bool& broken, float& size) const;
    /// A tracked vehicle's wheel turn this step: the larger of the two measured wheels' turns
    /// since their caches, mirrored facing left; previous when a wheel is missing.
    float TrackDelta(const Platform::Rigidbody2D* first, const Platform::Rigidbody2D* last, float cacheFirst,
                     float cacheLast, float previous) const;
    /// [broken, size, health] of the vehicles with health; a health not finite is refused too.
    bool ReadBrokenSizeAndHealth(const std::vector<std::string>& paras, bool& broken, float& size, float& health) const;
    /// Restores [broken, size] and hands back the saved health; false (nothing changed) when the
    /// texts cannot be read.
    bool RestoreBrokenSizeAndHealth(const std::vector<std::string>& paras, float& health);
    /// The selection overlays a vehicle draws as children of its own.
    static void ShowChildHighLights(const std::vector<Platform::Ref<Platform::GameObject>>& overlays,
                                    Platform::Color colorOverlay);
    static void HideChildHighLights(const std::vector<Platform::Ref<Platform::GameObject>>& overlays);
};

}  // namespace Tumbleworks
