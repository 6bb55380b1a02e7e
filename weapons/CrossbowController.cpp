/*
 * Repeats the bow's shot while fire is held, through an endless real-time delay whose handle also
 * tells whether a hold is already running.
 */
#include "weapons/CrossbowController.h"

#include "platform/tween/Tweens.h"
#include "weapons/BaseGunController.h"

using namespace Platform;

namespace Tumbleworks {

namespace {
constexpr float kHoldPeriod = 2;
}  // namespace

void CrossbowController::DescribeType(ComponentTypeBuilder<CrossbowController>& t) { t.Base<BowController>(); }

void CrossbowController::HoldActive() {
    // A loop that ended with the bow (disabled, say) no longer counts as held.
    if (Tweens::IsPlaying(tweenHoldActive)) return;
    // A shot comes at the end of each period, so a hold stopped after 1.5 s has fired nothing from
    // this loop, and one stopped after 5 s has fired twice. The callback uses this object, hence
    // the binding to it.
    tweenHoldActive = Tweens::Delay(
                          kHoldPeriod, [this] { Active(); }, TweenClock::Real)
                          .SetEase(Ease::Linear)
                          .SetLoops(-1)
                          .BindTo(this);
}

void CrossbowController::StopHoldActive() {
    Tweens::Kill(tweenHoldActive);
    tweenHoldActive = {};
}

Vector2 CrossbowController::GetOffsetPoint2Connected() { return BaseGunController::OffsetPointHandHold2(transform()); }

}  // namespace Tumbleworks
