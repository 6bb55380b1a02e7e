#pragma once
#include "framework/GameEvent.h"
#include "humans/HumanController.h"
#include "humans/IgnoreApplyClothes.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace Platform {
class ConstantForce2D;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

class IBaseActionObject;
class ILiveObject;

/// The human that rides a toilet carrier: its head hovers on a random upward push, it never
/// walks on legs, holds no weapon, wears no clothes and fires laser bullets at the nearest live
/// object of another team. Turning, the walk state, the team layer, death and destruction act on
/// its carrier (the parent object), which must offer IBaseActionObject.
///
/// Template contract: the root has a 2D body, a ConstantForce2D (the hover push) and a body part;
/// below it "LowerBody", "teamFlag" with a sprite renderer, "goRangeAttack" and
/// "pointSpawnBullet" (the muzzle; its right axis is the firing direction).
class ToiletmanController : public HumanController, public IgnoreApplyClothes {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ToiletmanController>& t);

    /// Every laser shot carries this damage, whatever the character's row says.
    static constexpr float kBulletDamage = 80;
    static constexpr float kMinAttackPeriod = 0.3f, kMaxAttackPeriod = 0.6f;
    static constexpr float kMinIdleTime = 0.3f, kMaxIdleTime = 0.5f;

    Platform::TweenHandle tweenAutoAttack;
    Platform::TweenHandle tweenIdle;
    Platform::Ref<Platform::ConstantForce2D> constantForceHead;
    float minForceX = -60, maxForceX = 60, minForceY = 150, maxForceY = 250;
    Platform::Ref<Platform::Transform> trPointSpawnBullet;
    /// The target of the last attack step.
    Platform::Ref<Platform::Transform> trTarget;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void AnimWalkDotween() override {}
    void Dead() override;
    void FlipAllPart(bool isRight) override;
    void RunAnimWalk() override;
    void RunAnimSit() override;
    void CleanAnim() override;
    void HoldWeapon(Platform::Rigidbody2D*) override {}
    void PickWeaponNearest(float) override {}
    void AutoAttack(bool isActive) override;
    void ChangeTeam(TeamLivingType team) override;
    void StartRevive() override;

    /// One step of the hover; it chains itself until tweenIdle is killed.
    void Idle();
    /// One step of the shooting loop: turn the carrier toward the nearest enemy, or fire.
    void AttackStep();
    /// One laser shot from the muzzle (nothing while the game is paused).
    void SpawnBullet();

    /// The period the shooting loop was started with.
    float AttackPeriod() const { return attackPeriod_; }
    int ShotsFired() const { return shotsFired_; }

protected:
    /// The carrier's verbs, or null without a carrier.
    IBaseActionObject* ParentActions() const;
    ILiveObject* ParentLive() const;

private:
    void SetStatusParts(ActionObjectType type, bool isOn);

    VexaFramework::EventToken hideToken_;
    float attackPeriod_ = 0;
    int shotsFired_ = 0;
};

}  // namespace Tumbleworks
