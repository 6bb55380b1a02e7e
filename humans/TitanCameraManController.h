#pragma once
#include "humans/HumanController.h"

namespace Tumbleworks {

class LaserController;

/// The camera titan: a giant that never punches, picks up or wears anything, and fights with
/// the laser in its chest and the hammer in its front hand. While auto attack is on the laser
/// fires and rests 3 to 5 s at a time, and the hammer is lifted for 0.2 s, slammed for 0.35 s
/// and rested 2 to 3 s; each cycle keeps its phase across stops, so a cycle stopped while on
/// starts again with a rest.
///
/// Template contract, besides the human's: "MiddleBody"/"LaserFront"/"laser" with a
/// LaserController; "HandFront"/"Hammer" with a ConstantForce2D (without one the hammer cycle
/// only waits).
class TitanCameraManController : public HumanController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<TitanCameraManController>& t);
    static constexpr float kWalkFactor = 1.85f;
    // The laser's numbers: damage per tick, tick, reach, push per tick.
    static constexpr float kLaserDamage = 15, kLaserTick = 0.1f, kLaserReach = 20, kLaserPush = 600;
    // Cycle waits, in seconds of game time.
    static constexpr float kLaserMin = 3, kLaserMax = 5, kLift = 0.2f, kStomp = 0.35f, kRestMin = 2, kRestMax = 3;

    // State, in declaration order.
    Platform::Ref<LaserController> laserBody;
    Platform::TweenHandle tweenLaserAttack;
    Platform::TweenHandle tweenHammerAttack;
    bool isFrequencyLaserActive = false;
    bool isFrequencyHammerAttack = false;
    Platform::Ref<Platform::ConstantForce2D> constantForceHammer;
    Platform::Vector2 forceJump{0, 0};
    Platform::Vector2 forceStomp{0, 0};

    void Awake() override;
    void OnDisable() override;
    void Start() override;
    void Dead() override;
    void PickWeaponNearest(float) override {}
    void AutoAttack(bool isActive) override;
    void HandAttackAnim() override {}
    bool ApplyAccessories(Platform::GameObject*, BaseBodyPartController*, Platform::Vector2, bool) override {
        return false;
    }

    /// One step of each cycle (each reschedules itself).
    void FrequeceLaserAttack();
    void FrequeceHammerAttack();

private:
    void StopCycles();
    void SetHammerPush(Platform::Vector2 push);
};

}  // namespace Tumbleworks
