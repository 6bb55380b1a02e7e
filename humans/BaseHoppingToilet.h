#pragma once
#include "humans/BaseToiletCarrier.h"

namespace Tumbleworks {

/// A toilet carrier that moves by small hops while walking and passes auto attack on to its
/// riders.
class BaseHoppingToilet : public BaseToiletCarrier {
public:
    static constexpr float kHopPeriod = 0.8f;
    /// A small jump forward in the facing direction.
    static constexpr float kHopSpeedX = 0.65f, kHopSpeedY = 2;

    Platform::TweenHandle tweenWalk;

    void OnDestroy() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void OnCollisionExit2D(Platform::Collision2D& collision) override;

    void RunAnimWalk(bool isActive) override;
    /// A rider that hands its auto attack back to the carrier is not told again.
    void AutoAttack(bool isActive) override;
    void ClearAnim() override;

    /// Contacts under way: one of two ending leaves the carrier on the ground.
    bool IsOnGround() const { return contacts_ > 0; }
    /// One hop, when on the ground.
    void Hop();

private:
    int contacts_ = 0;
    bool passingAutoAttack_ = false;
};

}  // namespace Tumbleworks
