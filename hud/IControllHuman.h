#pragma once
#include "platform/core/Vector2.h"

namespace Tumbleworks {

/// What the control panel asks of the human the player has taken over. A human controller that
/// answers it is driven through it; HumanControll serves the ragdoll controller otherwise.
class IControllHuman {
public:
    virtual ~IControllHuman() = default;
    /// A jump, when alive and on the ground.
    virtual void Jump() = 0;
    /// Turns toward dir.x; above a length of 0.2 walks, at 0.2 or less stops walking.
    virtual void OnJoystickHold(Platform::Vector2 dir, float magnitude) = 0;
    /// Switches the human's own action; returns its new state (false for a dead human).
    virtual bool DirectActive() = 0;
    virtual void StartAimTarget() = 0;
    virtual void AimTarget(Platform::Vector2 posTarget) = 0;
    virtual void StopAimTarget() = 0;
};

}  // namespace Tumbleworks
