#pragma once
#include "platform/tween/TweenHandle.h"
#include "weapons/ArrowController.h"

namespace Tumbleworks {

/// An arrow of the multi-arrow launcher, which sets its flight itself: 3 s of game time after
/// each enable it goes back to its pool unless it holds something.
class HwachaArrowController : public ArrowController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<HwachaArrowController>& t);
    static constexpr float kLifeTime = 3;

    Platform::TweenHandle tweenDelayDestroy;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tumbleworks
