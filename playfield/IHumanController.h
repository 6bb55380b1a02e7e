#pragma once

namespace Platform {
class Rigidbody2D;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

/// What the play field asks of a ragdoll's whole-body controller, which sits on the ragdoll's
/// root body part (the head): the root's physics layer is the human's layer. A scene object that
/// answers this is a ragdoll's root. The ragdoll subsystem implements it; the play field only
/// calls it.
class IHumanController {
public:
    virtual ~IHumanController() = default;
    /// The human layer the ragdoll returns to when a drag ends (given by the play field).
    virtual int GetInitLayer() const = 0;
    /// The whole tree moves to "NoTriggerAll", every body turns kinematic and the joints go off.
    virtual void BeginDrag() = 0;
    /// True while the human holds a weapon.
    virtual bool IsHoldingWeapon() const = 0;
    /// Seats the human on the chair's body at pointSit, scaled to the chair's world scale times
    /// scaleHuman, held by a breakable joint; nothing when it already sits (or cannot sit).
    virtual void ApplyToChair(Platform::Rigidbody2D* /*chairBody*/, Platform::Transform* /*pointSit*/,
                              float /*scaleHuman*/) {}
};

}  // namespace Tumbleworks
