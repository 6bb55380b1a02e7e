#pragma once
#include "hud/IControllHuman.h"

namespace Tumbleworks {

class IHumanController;

/// The controls of one human, taken when used: its own IControllHuman when it answers one,
/// otherwise the ragdoll controller's operations (its own action picks up the nearest accessory
/// or weapon, or drops what it holds; the aim pad aims the held weapon). A missing or destroyed
/// human makes every call do nothing.
class HumanControll final : public IControllHuman {
public:
    explicit HumanControll(IHumanController* human) : human_(human) {}
    /// The controls of the human the play field has selected (none outside play).
    static HumanControll OfSelected();
    /// A human to control is there.
    bool exists() const { return human_ != nullptr; }

    void Jump() override;
    void OnJoystickHold(Platform::Vector2 dir, float magnitude) override;
    bool DirectActive() override;
    void StartAimTarget() override;
    void AimTarget(Platform::Vector2 posTarget) override;
    void StopAimTarget() override;

private:
    IHumanController* human_;
};

}  // namespace Tumbleworks
