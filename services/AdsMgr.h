#pragma once
#include <map>
#include <memory>

#include "services/BaseAds.h"

namespace VexaFramework {

class GameMgr;
class HouseAdView;

/// The single entry point for ads: owns one wrapper per network and picks the one that serves a
/// request. Callers name the first network; with "UseLoomit" on, its banners, interstitials and
/// rewarded ads go to the second network instead.
class AdsMgr {
public:
    explicit AdsMgr(GameMgr* gameMgr);
    ~AdsMgr();
    AdsMgr(const AdsMgr&) = delete;
    AdsMgr& operator=(const AdsMgr&) = delete;

    /// Starts that network's wrapper.
    void InitAds(AdsNetwork adsNetwork);
    /// Asks for an ad; callbackReward is used for rewarded ads only, callinterClose for
    /// interstitials only. Nothing comes back when no ad is shown.
    void ShowAds(AdsNetwork _adsNetwork, AdsType adsType, AdditionAdsType additionAdsType,
                 BaseAds::Callback callbackReward = nullptr, BaseAds::Callback callinterClose = nullptr);
    /// Hides the banner of exactly that network.
    void HideBanner(AdsNetwork adsNetwork, AdditionAdsType additionAdsType);
    /// Whether the serving wrapper has an ad of that type ready (redirected as ShowAds).
    bool CheckAdsLoaded(AdsNetwork _adsNetwork, AdsType adsType, AdditionAdsType additionAdsType);
    void ShowBannerWithConfig();
    void HideBannerWithConfig();

    /// The network that serves a request naming that network and type.
    static AdsNetwork ServingNetwork(AdsNetwork requested, AdsType type);
    BaseAds& Wrapper(AdsNetwork network) { return *dictAdsNetwork.at(network); }

    GameMgr* gameMgr;
    std::map<AdsNetwork, std::unique_ptr<BaseAds>> dictAdsNetwork;

private:
    /// Draws the desktop house ads while the app runs (not for a manager made without the app).
    std::unique_ptr<HouseAdView> houseAdView_;
};

}  // namespace VexaFramework
