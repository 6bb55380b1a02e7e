#pragma once
#include "framework/GameEvent.h"
#include "platform/core/Ref.h"
#include "playfield/ITwoHandHoldWeapon.h"
#include "weapons/PistolGunController.h"

namespace Platform {
class RelativeJoint2D;
class Rigidbody2D;
}  // namespace Platform

namespace Tumbleworks {

/// A gun whose shot grabs: the body its projectile hits is held where it was, gravity off, by a
/// relative joint to the gun, until the next press (or its destruction, or the gun's) lets go.
/// Gravity goes off and back on for a whole vehicle when the body is one or an intact part of
/// one, for the body alone otherwise.
class GravityGunController : public PistolGunController, public ITwoHandHoldWeapon {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<GravityGunController>& t);

    /// The hold, on the held body while there is one.
    Platform::Ref<Platform::RelativeJoint2D> jointControllTarget;
    Platform::Ref<Platform::Rigidbody2D> rigiTarget;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Active() override;
    void SpawnBullet() override;
    void HoldActive() override {}
    void Flip() override;
    void ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) override;
    Platform::Vector2 GetOffsetPoint2Connected() override { return OffsetPointHandHold2(transform()); }

    /// The projectile's hit: hold that body unless one is held already.
    void TriggerTarget(Platform::Rigidbody2D* body);
    /// The held object went away.
    void OnTargetDestroy(Platform::GameObject* object);

    bool IsHolding() const;
    /// Where the held body is kept, in the gun's frame (turned with the gun, not mirrored).
    Platform::Vector2 heldOffset() const { return heldOffset_; }

private:
    /// Whose gravity the grab switched off, so letting go switches the same back on.
    enum class GravityOwner { None, Vehicle, Object };

    void LetGo();
    void SetHeldOffset(Platform::Vector2 offset);

    Platform::Vector2 heldOffset_{};
    GravityOwner gravityOwner_ = GravityOwner::None;
    Platform::Ref<Platform::GameObject> gravityObject_;
    Platform::Ref<BaseObjectController> destroyWatched_;
    VexaFramework::EventToken destroyToken_;
};

}  // namespace Tumbleworks
