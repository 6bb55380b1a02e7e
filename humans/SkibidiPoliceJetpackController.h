#pragma once
#include <utility>
#include <vector>

#include "humans/BaseToiletCarrier.h"
#include "platform/core/Vector2.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

namespace Platform {
class ConstantForce2D;
class GameObject;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

/// The flying police toilet: while auto attack is on it flies, cruising above the ground, and
/// with a living target in range it hovers beside and above it, turns its guns toward it each
/// at its own speed and fires short bursts of rockets from every gun on target. It answers the
/// live-object questions through its rider.
///
/// Template contract: the carrier body with a ConstantForce2D; a rider below it; a child
/// "engineEffect" (the flame); "containGun" whose direct children are at least two guns, each with
/// a "pointSpawnBullet" (the second gun is every gun's aiming reference).
class SkibidiPoliceJetpackController : public BaseToiletCarrier {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<SkibidiPoliceJetpackController>& t);

    static constexpr float kFlightStep = 0.06f;
    static constexpr float kUpright = 0.08f;
    /// Cruise: the up speed below the cruising height, the range of it above, and their blend.
    static constexpr float kCruiseBelow = 7.5f, kCruiseAboveMin = 6, kCruiseAboveMax = 6.1f, kCruiseBlend = 0.1f;
    static constexpr float kMinGravity = 0.3f, kMaxGravity = 1;
    /// Chase: the top speed toward the point beside the target and its blend.
    static constexpr float kChaseSpeed = 1.5f, kChaseBlend = 0.6f;
    /// A gun fires once within this many degrees of its aim.
    static constexpr float kAimTolerance = 5;
    static constexpr int kShotChance = 80;  // of 100
    static constexpr float kRocketDamage = 80;
    static constexpr float kGroundRay = 3000, kHeightWithoutGround = 3;

    Platform::Ref<Platform::GameObject> engineEffect;
    Platform::Ref<Platform::ConstantForce2D> mConstanceForce2d;
    Platform::Ref<Platform::Transform> trTarget;
    float targetHeightFlying = 0;
    float offsetHeightFlying = 2.5f;
    Platform::RoutineHandle corouAutoBalance;
    float targetForceX = 0, targetForceY = 0;
    float deltaTimeFindTarget = 0;
    Platform::Ref<Platform::Transform> trContainGun;
    Platform::Vector2 offsetAttackTarget{1.6f, 2};
    /// Per gun, in child order: a burst is running.
    std::vector<bool> isGunAttacking;
    /// Per gun, in child order: the gun and its aim angle in degrees.
    std::vector<std::pair<Platform::Ref<Platform::Transform>, float>> dictAngleGuns;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Flip() override;
    void AutoAttack(bool isActive) override;
    void ChangeRangeAttack(float radius) override;
    void CheckAutoAttack() override;
    void Dead() override;

    /// One step of the flight routine; the first wraps the rotation and searches nothing.
    void FlightStep(bool first);
    /// One rocket from gun i (nothing while the game is paused).
    void SpawnBullet(size_t gun);
    /// The goal of the chase: beside the target on the carrier's side, and above it.
    Platform::Vector2 ApproachPoint(Platform::Vector2 target) const;
    /// The cruise velocity without a target (draws the speed above the cruising height).
    Platform::Vector2 CruiseVelocity();

    int RocketsFired() const { return rocketsFired_; }

protected:
    void KeepRiders() override { KeepFirstRider(); }

private:
    Platform::Routine ieAutoBalance();
    Platform::Routine ieGunAttack(size_t gun, int shots, float delay);
    void AimGuns(Platform::Transform* target);
    void ShowRiderRange(bool isShow);

    float cntTime_ = 0;
    int rocketsFired_ = 0;
};

}  // namespace Tumbleworks
