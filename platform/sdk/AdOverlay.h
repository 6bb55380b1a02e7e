#pragma once
#include <functional>
#include <string>

#include "platform/sdk/AdNetwork.h"

namespace Platform {

class AdOverlayPresenter;

enum class AdOverlayState { Hidden, Counting, Finished, Closed };

/// The state of one full-screen house ad: shown, counting down on real time, close allowed
/// after closeAfter seconds, reward earned when the countdown ran to the end, closed.
/// Without a presenter nobody can press close, so the ad closes itself at the end.
class AdOverlay {
public:
    struct Details {
        AdFormat format = AdFormat::Interstitial;
        std::string unitId, placement, title;
        double duration = 5;
        double closeAfter = 5;
        bool rewarded = false;
    };

    void Begin(const Details& details, double now, AdOverlayPresenter* presenter);
    void Update(double now);
    /// The close button: false (and nothing happens) while close is not yet allowed.
    bool RequestClose();
    void Click();

    AdOverlayState state() const { return state_; }
    bool visible() const { return state_ == AdOverlayState::Counting || state_ == AdOverlayState::Finished; }
    const Details& details() const { return details_; }
    double remaining() const;
    bool canClose() const;
    bool rewardEarned() const { return rewardEarned_; }

    // Wired by the network.
    std::function<void()> onRewardEarned, onClicked;
    std::function<void(bool rewarded)> onClosed;

private:
    void Close();
    Details details_;
    AdOverlayState state_ = AdOverlayState::Hidden;
    double start_ = 0, now_ = 0;
    bool rewardEarned_ = false;
    AdOverlayPresenter* presenter_ = nullptr;
};

}  // namespace Platform
