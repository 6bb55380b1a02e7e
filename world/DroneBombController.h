#pragma once
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/tween/TweenHandle.h"
#include "world/BaseExplosiveObject.h"

namespace Platform {
class Animator;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

/// A hovering bomb: Active finds the ground below and holds it 1.8 to 2.3 above it, level, and
/// every 1.5 s looks for the nearest living thing within 5 to fly at. It goes off on a contact
/// harder than 80, on touching its target, on a bullet, and shortly after a blast within 2 (so
/// drones near each other go off one after another).
///
/// Running is a lasting state: it stays on across a resume, and the wings keep following pins.
class DroneBombController : public BaseExplosiveObject {
public:
    static constexpr float kStep = 0.06f;
    static constexpr float kContactImpulse = 80;
    static constexpr float kBlastReach = 2;
    static constexpr float kLookRadius = 5;
    static constexpr float kMaxChase = 8;
    static constexpr float kLift = 6.1f;
    static void DescribeType(Platform::ComponentTypeBuilder<DroneBombController>& t);

    Platform::Ref<Platform::Transform> trTarget;
    float targetHeightFlying = 0;
    Platform::Ref<Platform::Animator> wingLeft;
    Platform::Ref<Platform::Animator> wingRight;
    Platform::RoutineHandle corouAutoBalance;
    float targetForceX = 0;
    float targetForceY = 0;
    float deltaTimeFindTarget = 1.5f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Active() override;
    void Deactive() override;
    void Pin(bool isPin) override;
    void Clear() override;
    void TakeDamage(float _damage, Platform::Vector2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;
    void Explosion(Platform::Vector2 posExplosion) override;
    void OnResumeGame() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;

    /// One step of the balance routine; the first of a run looks for nothing.
    void BalanceStep(bool first);

private:
    bool Running() { return dictStatusActions.Get(ActionObjectType::Active); }
    void StopBalance();
    // A timed routine, as a wait is counted from the frame it ends in: at 60 frames a second a
    // step comes every fourth frame, and the hover holds its height against gravity.
    Platform::Routine Balance();
    void Wings(bool on);

    float sinceLook_ = 0;
    Platform::TweenHandle delayedBlast_;
};

}  // namespace Tumbleworks
