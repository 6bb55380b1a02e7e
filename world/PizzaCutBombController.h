#pragma once
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/BaseObjectController.h"

namespace Platform {
class FixedJoint2D;
class Rigidbody2D;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

/// A bomb that hunts a human: every 0.5 s it looks for a body part within 1, then flies at it;
/// the first body part it touches, whichever it is, it sticks to. Active (or that sticking)
/// blinks "lightActive" six times, then it holds still and fires the beams under
/// "containLasers": each hurts, as a bullet, everything its ray crosses (the item's damage);
/// then it is gone.
class PizzaCutBombController : public BaseObjectController {
public:
    static constexpr float kSearchEvery = 0.5f;
    static constexpr float kSearchRadius = 1;
    static constexpr float kFollowEvery = 0.1f;
    static constexpr float kFollowSpeed = 5;
    static constexpr float kBlinkEvery = 0.2f;
    static constexpr int kBlinks = 6;
    static void DescribeType(Platform::ComponentTypeBuilder<PizzaCutBombController>& t);

    Platform::Ref<Platform::Transform> trContainLasers;
    Platform::TweenHandle sequenceActive;
    Platform::TweenHandle tweenFindTarget;
    Platform::TweenHandle tweenFollowTarget;
    Platform::Ref<Platform::FixedJoint2D> fixedJointConnectHuman;
    Platform::Ref<Platform::Rigidbody2D> rigiTarget;
    Platform::Ref<Platform::GameObject> goLightActive;
    Platform::TweenHandle tweenBlinkLight;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Active() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;

    /// One look for a body part; true when it found one and follows it now.
    bool SearchTarget();
    /// The beams' hits, then their flash; the bomb ends with it.
    void Fire();

private:
    void StartFollow();
    void Follow();
    void SetBeamWidth(float width);
};

}  // namespace Tumbleworks
