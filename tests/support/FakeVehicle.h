#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "playfield/BaseObjectController.h"
#include "playfield/IVehicleController.h"
#include "playfield/IVehiclePart.h"

namespace Testing {

/// A vehicle that counts the gravity switches asked of it (for all its parts at once).
class FakeVehicle : public Tumbleworks::BaseObjectController, public Tumbleworks::IVehicleController {
public:
    int gravityOffs = 0, gravityOns = 0, breaks = 0;

    void BreakPart(Tumbleworks::IVehiclePart&) override { ++breaks; }
    void TurnOffGravityAllPart() override { ++gravityOffs; }
    void TurnOnGravityAllPart() override { ++gravityOns; }
};

/// One placeable part of a vehicle, joined to it until the case says it broke off.
class FakeVehiclePart : public Tumbleworks::BaseObjectController, public Tumbleworks::IVehiclePart {
public:
    Platform::Ref<Platform::GameObject> vehicle;
    bool connected = true;

    bool IsConnectedMainVehicle() const override { return connected; }
    Platform::GameObject* GetParentControll() const override { return vehicle.Get(); }
};

}  // namespace Testing
