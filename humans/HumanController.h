#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/GameEvent.h"
#include "framework/SharedEnums.h"
#include "humans/BodyPartKey.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/IAccessoryWearer.h"
#include "playfield/IApplyMobData.h"
#include "playfield/IHumanController.h"
#include "playfield/ILiveObject.h"
#include "playfield/ISaveChildObject.h"
#include "playfield/ISaveLoadObject.h"

namespace Platform {
class ConstantForce2D;
class GameObject;
class Joint2D;
struct RaycastHit2D;
class Rigidbody2D;
class SpriteRenderer;
class TargetJoint2D;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

class BaseBodyPartController;
class IGeneralObject;

/// The whole-body controller of a ragdoll human, on its root part (the head). It finds the
/// thirteen named parts, keeps the body upright with the constant forces of the head and feet
/// (eased toward their targets every 0.02 s of game time), watches the feet's contacts, holds
/// the human's health and decides its death, and moves the body by setting the parts' torques
/// and forces on timers (walk, sit, crawl, jump, the joystick, a chair seat). It holds one weapon
/// tied to its hands, wears accessories on its parts, fights on auto attack and chokes on
/// poison gas. Every ragdoll character derives from it and, as a rule, calls the base operation
/// first.
///
/// Template contract: the root has a body, a BaseBodyPartController of type Head, a
/// ConstantForce2D and this controller, placed before the root's part so that the human is
/// built before any part is enabled; below it the parts "UpperBody", "MiddleBody", "LowerBody",
/// "ArmFront", "ArmBack", "HandFront", "HandBack", "UpperLegFront", "UpperLegBack",
/// "LowerLegFront", "LowerLegBack", "FootFront" and "FootBack"; a "pointHoldWeapon" under each
/// hand; "teamFlag" with a sprite renderer; "goRangeAttack" with an animator state "Show".
class HumanController : public Platform::Behaviour,
                        public ILiveObject,
                        public ISaveLoadObject,
                        public ISaveChildObject,
                        public IApplyMobData,
                        public IHumanController,
                        public IAccessoryWearer {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<HumanController>& t);

    static constexpr float kGravity = 9.81f;
    /// Period of the balance loop, and the share of the way to its goal each call moves a force.
    static constexpr float kBalancePeriod = 0.02f, kBalanceShare = 0.3f;
    static constexpr float kDefaultRadiusAttack = 3;
    /// Reach of the pick-up verb of a body part.
    static constexpr float kPickRadius = 1.55f;
    // Movement constants.
    static constexpr float kWalkThigh = 2.7f, kWalkShin = 0.12f, kWalkLift = 0.1f;
    static constexpr float kStepDelay = 0.4f, kStepSwing = 0.15f;
    static constexpr float kJoystickThreshold = 0.2f, kJumpSpeed = 55, kChairBreakPerMass = 400;
    /// Head goal of a human sitting on the floor, as a divisor of its default.
    static constexpr float kSitHeadDivisor = 3.5f;
    /// A parachute opens when the human has been off the ground longer than this.
    static constexpr float kParachuteDelay = 0.2f;
    // Held weapons: the staff's loose hold, the aim joint's reach short of the target, how far
    // above the part an accessory is drawn.
    static constexpr float kStaffMaxTorque = 1, kStaffMaxForce = 1000000, kAimOffset = 0.2f;
    static constexpr int kAccessorySortingStep = 2;
    // Auto attack: the loop period, the punch's and the gun swing's re-arm delays (after a swing
    // of the back side, of the front side), the back hand's speed when it throws.
    static constexpr float kAutoAttackPeriod = 0.5f, kPunchRearm = 1.5f, kGunRearmBack = 1, kGunRearmFront = 0.8f;
    static constexpr float kThrowHandSpeed = 5;
    // Poison gas: the decline of the head's support, the period and strength of the convulsions.
    static constexpr float kPoisonDuration = 8, kPoisonJoltPeriod = 0.1f, kPoisonJolt = 15;

    // State, in declaration order.
    bool _isOnGround = false;
    float lastTimeChangeState = 0;
    Platform::TweenHandle tweenCheckOnGround;
    bool isDied = false;
    Platform::Ref<BaseBodyPartController> trFootFront, trFootBack;
    /// The constant force of each named part; an empty reference for a part without one.
    std::map<BodyPartKey, Platform::Ref<Platform::ConstantForce2D>> dictConstantForceParts;
    /// Period of the ground check, in seconds of game time (template value).
    float delayChangeState = 0.1f;
    std::vector<Platform::Ref<BaseBodyPartController>> bodyParts;
    float currentHealth = 0, maxHealth = 0;
    int initLayer = 0;
    ObjectID characterType = ObjectID::TomatoMan;
    MaterialType bodyMaterial = MaterialType::Meat;
    Platform::TweenHandle tweenUpdateForceHead;
    float massLeg = 0;
    Platform::TweenHandle tweenAnimation;
    bool isWalkLegRight = false;
    std::map<BodyType, float> dictDefaultForceParts, dictTargetForceParts;
    bool isWalking = false, isCrawling = false, isCrawlDown = false;
    int totalFootCollision = 0;
    bool isHoldWeapon = false;
    Platform::Ref<BaseBodyPartController> trLowerBody;
    Platform::Ref<BaseBodyPartController> trHandBackHoldWeapon, trHandFrontHoldWeapon;
    Platform::Ref<Platform::Transform> trPointBackHoldWeapon, trPointFrontHoldWeapon;
    std::vector<Platform::Ref<Platform::Joint2D>> jointConnectWeapons;
    Platform::RoutineHandle corouAutoAttack;
    Platform::Ref<Platform::GameObject> holdingWeapon;
    Platform::TweenHandle tweenAttack;
    TeamLivingType currentTeam = TeamLivingType::None;
    Platform::Ref<Platform::SpriteRenderer> spriteTeamFlag;
    Platform::Ref<Platform::GameObject> goRangeAttack;
    bool isBreakedPart = false;
    float currentRadiusAttack = kDefaultRadiusAttack;
    /// Body-part object and the accessory worn on it, in the order they were put on.
    std::vector<std::pair<Platform::Ref<Platform::GameObject>, Platform::Ref<Platform::GameObject>>>
        dictAccessoriesBody;
    bool isPlayerHolding = false;
    bool isUsingJetpack = false;
    BodyPartKey targetPullDown1{BodyType::Foot, true}, targetPullDown2{BodyType::Foot, false};
    Platform::TweenHandle tweenDelayDead;
    bool isLostControll = false;
    float scaleForceWalk = 1.2f;
    float scaleForceHandAnim = 1;
    float scaleForceHead = 1;
    bool isInfectPoisonGas = false, immunePoisonGas = false;
    Platform::TweenHandle tweenScaleForceHead;
    bool isAddForceBackToHand = false;
    Platform::Ref<Platform::TargetJoint2D> targetJointAim;
    bool isConnectedChair = false;

    // ILiveObject, ISaveLoadObject, IApplyMobData.
    bool IsDied() override { return isDied; }
    TeamLivingType GetTeamType() override { return currentTeam; }
    /// The end of a placement: layers, joints and bodies back, balance started from the full
    /// head pull with the targets at 0 until a foot touches something.
    void EndDrag() override;
    void SetInitLayer(int _layer) override { initLayer = _layer; }
    Platform::Vector3 GetRandomPosBody() override;
    void LostControll(float timeDelayDead) override;
    std::vector<ParaValue> GetParasObject() override;
    /// Outside input: needs at least the three saved values, else nothing is applied.
    void SetParasObject(const std::vector<std::string>& paras, const ModelObjectData& dataObject) override;

    // Overridable operations, in slot order.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override {}
    virtual void AnimWalkDotween();
    virtual void OnChangeLegWalk();
    virtual void ResetPara();
    /// Acts once until ResetPara or a revive clears isDied.
    void Dead() override;
    virtual void FlipAllPart(bool isRight);
    virtual void RunAnimWalk();
    virtual void RunAnimSit();
    virtual void RunAnimCrawl();
    virtual void CleanAnim();
    virtual void HoldWeapon(Platform::Rigidbody2D* weapon);
    virtual void PickWeaponNearest(float radius);
    virtual void AutoAttack(bool isActive);
    virtual void StartAutoAttack();
    virtual void StopAutoAttack();
    virtual void HandAttackAnim();
    virtual void ClearAllTween();
    virtual void ChangeTeam(TeamLivingType team);
    /// After a revive cleared isDied: the head's and the feet's forces on again, the balance
    /// restarted, every part thawed.
    virtual void StartRevive();
    virtual bool ApplyAccessories(Platform::GameObject* accessory, BaseBodyPartController* bodyPart,
                                  Platform::Vector2 offset, bool applyUseMenuAction);
    void ApplyMobData(const DataMobFile& dataMob) override;
    virtual void FootTriggerHandle(BaseBodyPartController* foot) { (void)foot; }
    virtual void HandHoldingHandle() { isPlayerHolding = true; }
    virtual void HandDropHandle() { isPlayerHolding = false; }

    void OnDestroy() override;

    // IHumanController.
    int GetInitLayer() const override { return initLayer; }
    /// Out of the item menu: the whole tree on "NoTriggerAll", kinematic, joints off.
    void BeginDrag() override;
    bool IsHoldingWeapon() const override { return holdingWeapon.Get() != nullptr; }
    MaterialType GetBodyMaterial() const override { return bodyMaterial; }

    // Health and ground.
    float Health() const { return currentHealth; }
    /// Stores the value, kills the human below its material's ratio and sets the head and foot
    /// targets from the health ratio.
    void Health(float value);
    bool IsOnGround() const { return _isOnGround; }
    void IsOnGround(bool value);

    // Balance.
    void StartUpdateConstanceForce();
    void StopUpdateContanceForce();
    static void ResetConstanceForce(Platform::ConstantForce2D* force);
    /// The live constant force under a key, or null (no such part, none on it, or torn off).
    Platform::ConstantForce2D* GetConstantForce(BodyPartKey key) const;
    /// The part object whose constant force the map holds under the key, or null.
    Platform::GameObject* GetPart(BodyPartKey key) const;
    void CheckActiveParachute();
    void HideRangeAttack();

    // Movement driven from the control screen and the chairs.
    void OnJoystickHold(Platform::Vector2 direction, float magnitude);
    void Jump();
    void ApplyToChair(Platform::Rigidbody2D* chairBody, Platform::Transform* pointSit, float scaleHuman);

    // Held weapons, worn accessories, teams, revive, poison.
    /// Releases the hands (and switches a worn jetpack off, whether a weapon was held or not).
    void DropWeapon();
    /// Hands the nearest accessory within the box to the first free part of its kind; false
    /// when none was found or no such part is free.
    bool PickAccessoryNearest(float radius);
    void OnDestroyHoldWeapon(Platform::GameObject* weapon);
    /// The control panel's active button: drops when the root part is marked active, else picks
    /// up; returns the root part's mark afterwards (false for a dead human).
    bool DirectActive();
    void StartAimTarget();
    void AimTarget(Platform::Vector2 posTarget);
    void StopAimTarget();
    /// One swing of the arms while a firearm is held.
    void HandHoldGunAttackAnim();
    /// Arms at rest; the pending punch is cancelled.
    void ResetHandAnim();
    float GetTotalMassHand() const;
    /// The hand mass plus the held weapon's.
    float GetTotalMassHandHoldWeapon() const;
    void StopRevive();
    void StopErode();
    /// Dark spots on about four parts in five (and a drip on each flesh part marked).
    void InjectZombieLiquid();
    void InfectPoisonGas();

protected:
    /// Stops the tween and forgets its handle, so a later kill or check sees none.
    static void Kill(Platform::TweenHandle& h);

private:
    /// The rigid bodies of the root's part and of every part still joined to it.
    std::vector<Platform::Rigidbody2D*> JoinedBodies();
    float HealthRatio() const;
    float DefaultForce(BodyType type) const;
    /// Sets a target when the target table holds that type.
    void SetTarget(BodyType type, float value);
    float Target(BodyType type) const;
    void SetStatusAllParts(ActionObjectType type, bool isOn);
    void BalanceStep();
    void GroundCheck();
    /// One half of the crawl cycle.
    void CrawlHalf();
    void SwingUpdate(float v);
    /// The first worn accessory of that item that still exists.
    Platform::GameObject* WornAccessory(ObjectID id) const;
    /// Tells a worn jetpack whether its wearer walks.
    void SetJetpackForward(bool isWalk);
    /// The tree's objects (and the held weapon's) move to a layer.
    void MoveToLayer(int layer);
    /// The held weapon while it exists and is not being destroyed, else null.
    Platform::GameObject* HeldWeapon() const;
    IGeneralObject* HeldGeneral() const;
    /// The box cast of the pick-ups around the lower body.
    std::vector<Platform::RaycastHit2D> CastPickBox(float radius) const;
    bool IsPartWearing(Platform::GameObject* part) const;
    /// Worn accessories that still exist.
    std::vector<Platform::GameObject*> LiveAccessories() const;
    /// A held auto-acting weapon is let go when its holder dies or is disabled.
    void DropAutoActingWeapon();
    /// The auto-attack loop.
    Platform::Routine ieAutoAttack();
    void PoisonUpdate(float v);

    VexaFramework::EventToken hideRangeToken_;
    VexaFramework::EventToken weaponDestroyToken_;
    /// Game time since the last convulsion of the poison.
    float poisonElapsed_ = 0;
};

}  // namespace Tumbleworks
