#pragma once
#include "platform/tween/TweenHandle.h"
#include "playfield/ITwoHandHoldWeapon.h"
#include "weapons/BowController.h"

namespace Tumbleworks {

/// The bow a human can hold with both hands: held fire shoots every 2 s of real time, the first
/// 2 s after the press; a second press while it runs starts nothing.
class CrossbowController : public BowController, public ITwoHandHoldWeapon {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<CrossbowController>& t);

    Platform::TweenHandle tweenHoldActive;

    void HoldActive() override;
    void StopHoldActive() override;
    bool IsHumanCanHold() override { return !isHumanHolding; }
    Platform::Vector2 GetOffsetPoint2Connected() override;

protected:
    PrefabName ArrowName() const override { return PrefabName::CrossbowArrow; }
};

}  // namespace Tumbleworks
