/*
 * Tracks one full-screen ad from start to close using the times its caller passes in. Begin starts
 * the countdown, Update moves it and earns the reward, and each way of closing ends in Close,
 * which tells the presenter and then the network.
 */
#include "platform/sdk/AdOverlay.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/sdk/AdOverlayPresenter.h"

namespace Platform {

void AdOverlay::Begin(const Details& details, double now, AdOverlayPresenter* presenter) {
    details_ = details;
    state_ = AdOverlayState::Counting;
    start_ = now_ = now;
    rewardEarned_ = false;
    presenter_ = presenter;
    if (presenter_) Guarded("ad presenter", [&] { presenter_->OnAdShown(*this); });
}

double AdOverlay::remaining() const { return std::max(0.0, details_.duration - (now_ - start_)); }

// Depends on elapsed time alone: with closeAfter 2 and duration 5, closing at 3 s is allowed and
// reports no reward.
bool AdOverlay::canClose() const { return visible() && now_ - start_ >= details_.closeAfter; }

void AdOverlay::Update(double now) {
    if (!visible()) return;
    // A clock that steps back cannot lengthen the countdown.
    now_ = std::max(now_, now);
    if (state_ == AdOverlayState::Counting && remaining() <= 0) {
        state_ = AdOverlayState::Finished;
        if (details_.rewarded) {
            // Set before the callback, so closing from inside it already reports the reward.
            rewardEarned_ = true;
            if (onRewardEarned) Guarded("ad reward", onRewardEarned);
        }
    }
    if (!visible()) return;  // a callback closed it
    if (!presenter_) {
        if (state_ == AdOverlayState::Finished) Close();
        return;
    }
    Guarded("ad presenter", [&] { presenter_->OnAdUpdated(*this); });
}

bool AdOverlay::RequestClose() {
    if (!canClose()) return false;
    Close();
    return true;
}

void AdOverlay::Click() {
    if (visible() && onClicked) Guarded("ad click", onClicked);
}

void AdOverlay::Close() {
    // The state changes first, so a callback that asks to close again is refused.
    state_ = AdOverlayState::Closed;
    if (presenter_) Guarded("ad presenter", [&] { presenter_->OnAdClosed(*this); });
    if (onClosed) Guarded("ad closed", [&] { onClosed(rewardEarned_); });
}

}  // namespace Platform
