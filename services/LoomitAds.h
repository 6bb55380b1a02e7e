#pragma once
#include <string>

#include "platform/sdk/AdNetwork.h"
#include "services/BaseAds.h"

namespace VexaFramework {

/// The second mediation network: banner, interstitial and rewarded video by placement id, no
/// app-open ad. Started only when "UseLoomit" is on; loads each format once after start-up and
/// tells the player by a toast when no rewarded video is available.
class LoomitAds : public BaseAds {
public:
    LoomitAds();

    void Init() override;
    void ShowBanner(AdditionAdsType additionType) override;
    void HideBanner(AdditionAdsType additionType) override;
    void ShowInterstitial(AdditionAdsType additionType, Callback callbackInterClose) override;
    void ShowRewardvideo(AdditionAdsType additionType, Callback callbackrewardDone) override;
    bool IsBannerLoaded(AdditionAdsType additionType) override;
    bool IsInterstitialLoaded(AdditionAdsType additionType) override;
    bool IsRewardVideoLoaded(AdditionAdsType additionType) override;

    bool isBannerRequested = false;

private:
    static Platform::AdNetwork& Network();
    void OnStarted(bool success);
    void OnEvent(const Platform::AdEvent& e);
    void OnBannerEvent(const Platform::AdEvent& e);
    void OnInterstitialEvent(const Platform::AdEvent& e);
    void OnRewardedEvent(const Platform::AdEvent& e);
    void SetupBanner();

    bool listening_ = false, started_ = false, bannerSetUp_ = false, bannerFirstLoad_ = false;
};

}  // namespace VexaFramework
