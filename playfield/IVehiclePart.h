#pragma once

namespace Platform {
class GameObject;
}

namespace Tumbleworks {

/// One jointed part of a vehicle: while it is joined, selecting it selects the whole vehicle.
class IVehiclePart {
public:
    virtual ~IVehiclePart() = default;
    /// True while its joint to the rest of the vehicle exists.
    virtual bool IsConnectedMainVehicle() const = 0;
    /// The vehicle's scene object (the object registered with the play field).
    virtual Platform::GameObject* GetParentControll() const = 0;
};

}  // namespace Tumbleworks
