#pragma once
#include "platform/core/Vector2.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/BaseObjectController.h"
#include "playfield/IDamage.h"
#include "world/VehicleTwinGuns.h"

namespace Platform {
class Animator;
}

namespace Tumbleworks {

/// A small gunship with health (para4). Switched on it rises to 3.8 to 4.3 above the ground
/// below it and stays level (a balance step every 0.06 s that sets its velocity); every 1.5 s it
/// picks the nearest living thing within 9 and flies to beside and above it, facing it; a rocket
/// gun and a minigun aim and fire at whatever lives within 1.2 times that offset. Broken, it
/// smokes, its rotor stops and it falls.
///
/// Template contract: one body (its gravity scale balances the hover goals), an animator for the
/// rotor, the guns "mainGun" and "mingun" as VehicleTwinGuns finds them, a hidden "breakEffect".
class LittleHelicopterController : public BaseObjectController, public IDamage {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<LittleHelicopterController>& t);

    static constexpr float kBalanceStep = 0.06f;
    static constexpr float kChaseRadius = 9;
    static constexpr float kMaxChaseSpeed = 1.5f;

    float targetHeightFlying = 0;
    Platform::TweenHandle corouAutoBalance;
    float targetForceX = 0, targetForceY = 0;
    float deltaTimeFindTarget = 1.5f;
    Platform::Ref<Platform::Transform> trTarget;
    Platform::Ref<Platform::Animator> mAnimator;
    Platform::Vector2 offsetAttackTarget{1.6f, 2};
    float minAngleMainGun = -40, maxAngleMainGun = 10, minAngleMiniGun = -60, maxAngleMiniGun = 20;
    float radiusAutoAttack = 10;
    float forceImpulseMainGun = 10000;
    float forceImpulseMiniGun = 1000;
    float currentHealth = 0;
    Platform::Ref<Platform::GameObject> breakEffect;
    bool isBreaked = false;
    VehicleTwinGuns guns;

    void Awake() override;
    void OnEnable() override;

    void TakeDamage(float _damage, Platform::Vector2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;
    virtual void BreakTank();
    float Health() const { return currentHealth; }
    void SetHealth(float value);
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }

    void Active() override;
    void Deactive() override;
    void Pin(bool isPin) override;
    void Clear() override;
    void Flip() override;
    std::vector<ParaValue> GetParasObject() override;
    void SetParasObject(const std::vector<std::string>& paras, const ModelObjectData& data) override;

    void StartAutoAttack();
    void StopAutoAttack();
    void MaingunAttack();
    void MinigunAttack();
    /// One balance step (the routine runs it every 0.06 s; the first only resets its counter).
    void BalanceStep(bool first);
    /// The chase's velocity goal toward a target point: beside and above it, at most 1.5.
    Platform::Vector2 ChaseGoal(Platform::Vector2 body, Platform::Vector2 target) const;

private:
    void StopBalance();
    void Break();
    void Search();
    void AimAndFire();
    float counter_ = 0;
};

}  // namespace Tumbleworks
