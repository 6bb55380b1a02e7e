#pragma once
#include "humans/BaseShinCharacterController.h"

namespace Platform {
class Rigidbody2D;
}

/// Dashes while its auto attack runs: every 4 to 6 s (drawn once per start) one to three jumps
/// of 2.8 to 3.8 units in 0.25 s each, hidden and untouchable during each jump and visible for
/// 0.1 s between them. A jump goes the first of 20 random ways whose 4 units ahead are clear of
/// the ground, or the 20th when none is.
///
/// Template contract, besides the human's: "ParticleFlash".
class ShinSonicController : public BaseShinCharacterController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ShinSonicController>& t) {
        t.Base<BaseShinCharacterController>();
    }

    static constexpr int kTries = 20;
    static constexpr float kRayLength = 4, kJumpSeconds = 0.25f, kPause = 0.1f;

    // State, in declaration order.
    Platform::Ref<Platform::GameObject> goEffectFlash;
    Platform::Ref<Platform::Rigidbody2D> mRigibody2d;
    Platform::TweenHandle tweenMoveFlash;

    void Awake() override;
    void ResetPara() override;
    void StartAutoAttack() override;
    void StopAutoAttack() override;

    void MoveFlash(int remainPoint);
    /// The way of the next jump (see the class comment).
    Platform::Vector2 PickDirection() const;
    bool IsHidden() const { return hidden_; }

private:
    void ShowParts(bool show);
    bool hidden_ = false;
};
