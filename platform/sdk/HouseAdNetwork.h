#pragma once
#include <map>
#include <string>
#include <utility>

#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AdOverlay.h"

namespace Platform {

class AdOverlayPresenter;

struct HouseAdSettings {
    /// Seconds of real time before a load answers.
    double loadDelaySeconds = 1;
    /// Share of loads that fill, 0 to 1 (spread evenly, no randomness: 0.5 fills every second).
    double fillRate = 1;
    double interstitialSeconds = 5;
    double rewardedSeconds = 15;
    double appOpenSeconds = 3;
    /// Rewarded ads may be closed at once (without reward); the others after their countdown.
    double rewardedCloseAfter = 0;
    double revenuePerImpression = 0;
};

/// The desktop stand-in for an ad network: a local house ad that "loads" after a delay with a
/// configurable fill and shows as a full-screen overlay drawn by the presenter.
class HouseAdNetwork : public AdNetwork {
public:
    struct Banner {
        BannerOptions options;
        bool loaded = false, shown = false, loading = false;
        double loadDue = 0;
    };

    explicit HouseAdNetwork(std::string name, HouseAdSettings settings = {});

    std::string networkName() const override { return name_; }
    void Initialize(const AdStartSettings& settings, std::function<void(bool, std::string)> done) override;
    void CreateBanner(const std::string& unitId, const BannerOptions& options) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;
    void SetBannerPosition(const std::string& unitId, float xDp, float yDp) override;
    bool IsBannerShown(const std::string& unitId) const override;
    void Load(AdFormat format, const std::string& unitId) override;
    bool IsReady(AdFormat format, const std::string& unitId) const override;
    void Show(AdFormat format, const std::string& unitId, const std::string& placement,
              std::function<void(bool rewarded)> closed) override;
    void Tick() override;

    HouseAdSettings settings;
    AdOverlay& overlay() { return overlay_; }
    /// Banners by unit id, for whoever draws a placeholder strip.
    const std::map<std::string, Banner>& banners() const { return banners_; }
    /// The presenter of every house ad (null: ads close themselves when their countdown ends).
    static void SetPresenter(AdOverlayPresenter* presenter);
    static AdOverlayPresenter* presenter();

private:
    enum class SlotState { Idle, Loading, Ready };
    struct Slot {
        SlotState state = SlotState::Idle;
        double due = 0;
    };
    bool NextLoadFills();
    AdInfo Info(AdFormat f, const std::string& unit, const std::string& placement = {}) const;

    std::string name_;
    std::map<std::pair<AdFormat, std::string>, Slot> slots_;
    std::map<std::string, Banner> banners_;
    AdOverlay overlay_;
    long long loads_ = 0;
};

}  // namespace Platform
