#pragma once
#include <string>

#include "platform/sdk/AdNetwork.h"
#include "services/BaseAds.h"

namespace VexaFramework {

/// The first mediation network: banner in play, interstitials paced by "InterDelay", rewarded
/// videos and the app-open ad. Keeps every format loaded, retrying failed loads with back-off
/// on the game clock, and reports the revenue of every paid impression.
class Applovin : public BaseAds {
public:
    Applovin();

    void Init() override;
    void ShowBanner(AdditionAdsType additionType) override;
    void HideBanner(AdditionAdsType additionType) override;
    void ShowInterstitial(AdditionAdsType additionType, Callback callbackInterClose) override;
    void ShowRewardvideo(AdditionAdsType additionType, Callback callbackrewardDone) override;
    void ShowOpenApp(AdditionAdsType additionType) override;
    bool IsBannerLoaded(AdditionAdsType additionType) override;
    bool IsInterstitialLoaded(AdditionAdsType additionType) override;
    bool IsRewardVideoLoaded(AdditionAdsType additionType) override;
    bool IsOpenAppLoaded(AdditionAdsType additionType) override;

    /// Seconds before the next load after that many failures in a row: 2, 4, ... 64, then 64.
    static float RetryDelay(int attempt);

    bool isBannerRequested = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;

private:
    static Platform::AdNetwork& Network();
    std::string Unit(AdsType type) const;
    static Platform::AdFormat Format(AdsType type);
    /// Subscribes one handler for every event of the network (once).
    void Listen();
    void OnEvent(const Platform::AdEvent& e);
    void OnInitialized();
    void SetupBanner();
    void SetupInterstitial();
    void SetupRewarded();
    void SetupOpenApp();
    void OnBannerEvent(const Platform::AdEvent& e);
    void OnInterstitialEvent(const Platform::AdEvent& e);
    void OnRewardedEvent(const Platform::AdEvent& e);
    void OnOpenAppEvent(const Platform::AdEvent& e);
    void LoadLater(AdsType type, int attempt);
    void Load(AdsType type);
    void Show(AdsType type);

    bool listening_ = false;
    bool bannerSetUp_ = false, interSetUp_ = false, rewardSetUp_ = false, openSetUp_ = false;
    bool bannerFirstLoad_ = false;
};

}  // namespace VexaFramework
