#pragma once
#include <vector>

#include "humans/BaseCreatureController.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

namespace Platform {
class ConstantForce2D;
}

namespace Tumbleworks {

/// The alien bug: no health (a bullet, an explosion or any bleed kills it), kept upright by a
/// balance routine, walking on a world force and, every 0.5 s of real time while a leg
/// touches something, leaping at 7 u/s at the nearest human within its leap range; a leap bites
/// the first body part it touches once. It starts attacking at its first contact. Acid erodes
/// it and, when the erosion ends, its collider goes: the remains fall through everything.
///
/// Template contract, besides the creature's: direct children "front" and "back" whose direct
/// children are the legs, each with its collider; "mainSprite" with the body's sprite; a
/// ConstantForce2D on the root.
class AlienBugController : public BaseCreatureController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<AlienBugController>& t);

    static constexpr float kLeapSpeed = 7, kAttackPeriod = 0.5f, kBalancePeriod = 0.06f;

    // State, in declaration order.
    float radiusAttack = 0;
    Platform::Ref<Platform::ConstantForce2D> constantForceMove;
    Platform::Vector2 defForceMove{8, 0};
    int totalLegTrigger = 0;
    std::vector<Platform::Ref<Platform::Transform>> trLegs;
    bool isAttacking = false;
    bool isFirstTrigger = false;
    Platform::RoutineHandle corouAutoBalance;
    float damage = 0;
    Platform::TweenHandle tweenDelayDead;
    Platform::Ref<Platform::Transform> target;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void TakeDamage(float _damage, Platform::Vector2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;
    void InjectAcid(Platform::Vector2 posTrigger) override;
    void LostControll(float timeDelayDead) override;
    void Flip() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void OnCollisionExit2D(Platform::Collision2D& collision) override;

protected:
    ObjectID RowId() const override { return ObjectID::AlienBug2; }
    void StartMove() override;
    void StopMove() override;
    void StartAttackLoop() override;
    void OnBleed() override { Dead(); }
    void OnDead() override;

private:
    bool IsLeg(const Platform::Collider2D* c) const;
    void AttackTick();
    Platform::Routine ieAutoBalance();
};

}  // namespace Tumbleworks
