/*
 * Plays an ad network locally on a timer. Load and CreateBanner only note a due time; Tick answers
 * the loads that have come due with a fill or a failure and then advances the overlay. Full-screen
 * formats move through a slot from Idle to Loading to Ready, and Show sets it back to Idle, while
 * banners carry flags of their own. Events go out directly through Emit, but the callbacks passed
 * to Initialize and Show are queued on the main-thread dispatcher.
 */
#include "platform/sdk/HouseAdNetwork.h"

#include <cmath>

#include "platform/sdk/MainThreadDispatcher.h"
#include "platform/sdk/SdkClock.h"

namespace Platform {

namespace {
AdOverlayPresenter* g_presenter = nullptr;
constexpr int kNoFill = 204;
constexpr int kNotReady = -24;
}  // namespace

HouseAdNetwork::HouseAdNetwork(std::string name, HouseAdSettings s) : settings(s), name_(std::move(name)) {}

void HouseAdNetwork::SetPresenter(AdOverlayPresenter* p) { g_presenter = p; }
AdOverlayPresenter* HouseAdNetwork::presenter() { return g_presenter; }

AdInfo HouseAdNetwork::Info(AdFormat f, const std::string& unit, const std::string& placement) const {
    return AdInfo{unit, f, name_, placement, 0};
}

void HouseAdNetwork::Initialize(const AdStartSettings&, std::function<void(bool, std::string)> done) {
    if (done) MainThreadDispatcher::Enqueue([done] { done(true, {}); });
    Emit({AdEventType::Initialized, AdInfo{{}, AdFormat::Banner, name_, {}, 0}, 0, {}});
}

bool HouseAdNetwork::NextLoadFills() {
    // Even spread: the n-th load fills when floor(n * rate) grows.
    double rate = std::clamp(settings.fillRate, 0.0, 1.0);
    // The counter is shared by slots and banners and also moves on loads that fail. At a rate of
    // 0.5, n = 0 compares floor(0.5) with floor(0), both 0, and fails; n = 1 compares floor(1) = 1
    // with floor(0.5) = 0 and fills.
    long long n = loads_++;
    return std::floor(double(n + 1) * rate) > std::floor(double(n) * rate);
}

void HouseAdNetwork::CreateBanner(const std::string& unitId, const BannerOptions& options) {
    // Creating a unit again restarts its load but keeps its shown flag, so a banner that was
    // showing comes back by itself once the new load fills.
    Banner& b = banners_[unitId];
    b.options = options;
    b.loaded = false;
    b.loading = true;
    b.loadDue = SdkClock::RealTime() + settings.loadDelaySeconds;
}

void HouseAdNetwork::ShowBanner(const std::string& unitId) {
    if (auto it = banners_.find(unitId); it != banners_.end()) it->second.shown = true;
}

void HouseAdNetwork::HideBanner(const std::string& unitId) {
    if (auto it = banners_.find(unitId); it != banners_.end()) it->second.shown = false;
}

void HouseAdNetwork::SetBannerPosition(const std::string& unitId, float xDp, float yDp) {
    if (auto it = banners_.find(unitId); it != banners_.end()) {
        it->second.options.xDp = xDp;
        it->second.options.yDp = yDp;
    }
}

bool HouseAdNetwork::IsBannerShown(const std::string& unitId) const {
    auto it = banners_.find(unitId);
    return it != banners_.end() && it->second.shown && it->second.loaded;
}

void HouseAdNetwork::Load(AdFormat format, const std::string& unitId) {
    if (format == AdFormat::Banner) return;  // banners load themselves once created
    Slot& s = slots_[{format, unitId}];
    // A unit already loading or ready ignores the call, so repeated calls neither push back the
    // due time nor use up a ready ad.
    if (s.state != SlotState::Idle) return;
    s.state = SlotState::Loading;
    s.due = SdkClock::RealTime() + settings.loadDelaySeconds;
}

bool HouseAdNetwork::IsReady(AdFormat format, const std::string& unitId) const {
    auto it = slots_.find({format, unitId});
    return it != slots_.end() && it->second.state == SlotState::Ready;
}

void HouseAdNetwork::Show(AdFormat format, const std::string& unitId, const std::string& placement,
                          std::function<void(bool rewarded)> closed) {
    AdInfo info = Info(format, unitId, placement);
    if (!IsReady(format, unitId) || overlay_.visible() || format == AdFormat::Banner) {
        Emit({AdEventType::DisplayFailed, info, kNotReady, "ad not ready"});
        if (closed) MainThreadDispatcher::Enqueue([closed] { closed(false); });
        return;
    }
    // The ad is used up before any event goes out, so a Displayed handler can already call Load
    // for the same unit.
    slots_[{format, unitId}].state = SlotState::Idle;
    AdOverlay::Details details;
    details.format = format;
    details.unitId = unitId;
    details.placement = placement;
    details.rewarded = format == AdFormat::Rewarded;
    details.title = details.rewarded ? "Watch to the end for your reward" : "Advertisement";
    details.duration = format == AdFormat::Rewarded       ? settings.rewardedSeconds
                       : format == AdFormat::Interstitial ? settings.interstitialSeconds
                                                          : settings.appOpenSeconds;
    // With the default settings an interstitial may be closed after its full 5 seconds, a rewarded
    // ad of 15 seconds from second 0.
    details.closeAfter = details.rewarded ? settings.rewardedCloseAfter : details.duration;
    overlay_.onRewardEarned = [this, info] { Emit({AdEventType::RewardReceived, info, 0, {}}); };
    overlay_.onClicked = [this, info] { Emit({AdEventType::Clicked, info, 0, {}}); };
    // The caller's closed runs from the dispatcher after Hidden has gone out, not inside the
    // overlay's own callback.
    overlay_.onClosed = [this, info, closed](bool rewarded) {
        Emit({AdEventType::Hidden, info, 0, {}});
        if (closed) MainThreadDispatcher::Enqueue([closed, rewarded] { closed(rewarded); });
    };
    Emit({AdEventType::Displayed, info, 0, {}});
    AdInfo paid = info;
    paid.revenue = settings.revenuePerImpression;
    Emit({AdEventType::RevenuePaid, paid, 0, {}});
    overlay_.Begin(details, SdkClock::RealTime(), g_presenter);
}

void HouseAdNetwork::Tick() {
    double now = SdkClock::RealTime();
    for (auto& [key, s] : slots_) {
        if (s.state != SlotState::Loading || now < s.due) continue;
        AdInfo info = Info(key.first, key.second);
        if (NextLoadFills()) {
            s.state = SlotState::Ready;
            Emit({AdEventType::Loaded, info, 0, {}});
        } else {
            s.state = SlotState::Idle;
            Emit({AdEventType::LoadFailed, info, kNoFill, "no fill"});
        }
    }
    for (auto& [unit, b] : banners_) {
        if (!b.loading || now < b.loadDue) continue;
        AdInfo info = Info(AdFormat::Banner, unit);
        b.loading = false;
        if (NextLoadFills()) {
            b.loaded = true;
            Emit({AdEventType::Loaded, info, 0, {}});
            // Set only after Loaded went out, which therefore reports 0; a banner is paid once per
            // filled load, not per show.
            info.revenue = settings.revenuePerImpression;
            Emit({AdEventType::RevenuePaid, info, 0, {}});
        } else {
            Emit({AdEventType::LoadFailed, info, kNoFill, "no fill"});
        }
    }
    overlay_.Update(now);
}

}  // namespace Platform
