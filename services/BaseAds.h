#pragma once
#include <functional>
#include <memory>

#include "platform/core/LifetimeToken.h"
#include "services/AdsEnums.h"
#include "services/RemoteConfigMgr.h"

namespace VexaFramework {

class AdsMgr;

/// The wrapper of one ad network. The base answers every request with nothing, every readiness
/// test with false, and keeps the callbacks of the last interstitial and rewarded requests.
class BaseAds {
public:
    using Callback = std::function<void()>;

    virtual ~BaseAds() = default;

    virtual void Init() {}
    virtual void ShowBanner(AdditionAdsType) {}
    virtual void HideBanner(AdditionAdsType) {}
    virtual void ShowInterstitial(AdditionAdsType, Callback callbackInterClose) {
        callbackInterstitialClose = std::move(callbackInterClose);
    }
    virtual void ShowRewardvideo(AdditionAdsType, Callback callbackrewardDone) {
        callbackRewardvideoDone = std::move(callbackrewardDone);
    }
    virtual void ShowOpenApp(AdditionAdsType) {}
    virtual bool IsBannerLoaded(AdditionAdsType) { return false; }
    virtual bool IsInterstitialLoaded(AdditionAdsType) { return false; }
    virtual bool IsRewardVideoLoaded(AdditionAdsType) { return false; }
    virtual bool IsOpenAppLoaded(AdditionAdsType) { return false; }

    Callback callbackRewardvideoDone;
    Callback callbackInterstitialClose;
    AdsNetwork adsNetwork = AdsNetwork::Admob;
    /// The manager that owns the wrapper (set by it).
    AdsMgr* adsMgr = nullptr;

protected:
    // Rules both mediation wrappers share.
    /// The remote "InterDelay" has passed on the game clock since the last interstitial or app-open ad.
    static bool InterIntervalPassed();
    /// At least RewardVideo_Delay since the last rewarded ad.
    static bool RewardIntervalPassed();
    /// A switch of this platform's ad record (admob_show_banner, ...) is on.
    static bool AndroidSwitchOn(int RemoteConfigMgr::ModelConfigGameServer::*field);
    /// Left edge in dp that centres a 320 dp banner on the screen x posXBanner (pixels).
    static float BannerXDp(float posXBanner, float dpi);
    /// The banner's first load: hidden on the home screen, when this network does not serve
    /// banners, when banners are off in play or while the tutorial is open; otherwise shown by
    /// configuration.
    void OnFirstBannerLoad(bool servesBanners, const std::function<void()>& hide);

    /// Handlers queued with the network check this, so none runs after the wrapper is gone.
    Platform::LifetimeToken::Watcher Lifetime() const { return lifetime_.watch(); }

private:
    Platform::LifetimeToken lifetime_;
};

/// The plain ad service's wrapper: overrides nothing, so every request does nothing.
class Admob : public BaseAds {};

}  // namespace VexaFramework
