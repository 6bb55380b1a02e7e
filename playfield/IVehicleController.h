#pragma once

namespace Tumbleworks {

class IVehiclePart;

/// What a vehicle offers its parts and the tools that grab it: a part tells it when it broke
/// off, and gravity goes off or back on for the vehicle and every part in its part list at once.
class IVehicleController {
public:
    virtual ~IVehicleController() = default;
    /// Called by a part whose joint to the vehicle has just broken.
    virtual void BreakPart(IVehiclePart& part) = 0;
    virtual void TurnOffGravityAllPart() = 0;
    virtual void TurnOnGravityAllPart() = 0;
};

}  // namespace Tumbleworks
