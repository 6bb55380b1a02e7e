/*
 * Passes each ad request to the wrapper that serves its network. ShowAds and CheckAdsLoaded both
 * choose through ServingNetwork, so a readiness answer concerns the same wrapper that would show
 * the ad, as long as the flags stay the same. InitAds and HideBanner take the network literally.
 * The GeneralVariables flags are read on each call, so a change applies from the next request on.
 */
#include "services/AdsMgr.h"

#include "platform/core/Log.h"
#include "platform/sdk/HouseAdNetwork.h"
#include "platform/sdk/Sdk.h"
#include "services/AdsConfig.h"
#include "services/Applovin.h"
#include "services/HouseAdView.h"
#include "services/LoomitAds.h"
#include "services/ServicesLink.h"

namespace VexaFramework {

// The wrappers get a pointer back to this object, so it has to stay at one address. Without an
// owner the constructor stops after that and leaves the desktop house ads alone.
AdsMgr::AdsMgr(GameMgr* owner) : gameMgr(owner) {
    dictAdsNetwork[AdsNetwork::Admob] = std::make_unique<Admob>();
    dictAdsNetwork[AdsNetwork::Applovin] = std::make_unique<Applovin>();
    dictAdsNetwork[AdsNetwork::Loomit] = std::make_unique<LoomitAds>();
    for (auto& [network, wrapper] : dictAdsNetwork) wrapper->adsMgr = this;
    if (!gameMgr) return;
    // While the app runs on the desktop stand-ins, they are drawn and paced as the settings say.
    if (!Platform::HouseAdNetwork::presenter()) {
        houseAdView_ = std::make_unique<HouseAdView>();
        Platform::HouseAdNetwork::SetPresenter(houseAdView_.get());
    }
    for (auto kind : {Platform::AdNetworkKind::First, Platform::AdNetworkKind::Second})
        if (auto* house = dynamic_cast<Platform::HouseAdNetwork*>(&Platform::Sdk::Ads(kind)))
            AdsConfig::ApplyHouseAdSettings(house->settings);
}

// Unregisters the view only if it is still the current presenter, so one set later by others
// survives. This body runs before the member is destroyed, so the network is not left pointing at
// a freed view.
AdsMgr::~AdsMgr() {
    if (houseAdView_ && Platform::HouseAdNetwork::presenter() == houseAdView_.get())
        Platform::HouseAdNetwork::SetPresenter(nullptr);
}

// No redirect happens here, so Loomit has to be started under its own name even though callers
// request Applovin.
void AdsMgr::InitAds(AdsNetwork adsNetwork) {
    if (auto it = dictAdsNetwork.find(adsNetwork); it != dictAdsNetwork.end()) it->second->Init();
}

// With isUseLoomit on, Applovin with Banner becomes Loomit, but Applovin with OpenApp stays, and
// so does Admob with any type.
AdsNetwork AdsMgr::ServingNetwork(AdsNetwork requested, AdsType type) {
    bool redirectable = type == AdsType::Banner || type == AdsType::Interstitial || type == AdsType::RewardVideo;
    if (requested == AdsNetwork::Applovin && redirectable && GeneralVariables::isUseLoomit) return AdsNetwork::Loomit;
    return requested;
}

// Only the callback that fits the type is moved on to the wrapper; the other is dropped without
// being called.
void AdsMgr::ShowAds(AdsNetwork _adsNetwork, AdsType adsType, AdditionAdsType additionAdsType,
                     BaseAds::Callback callbackReward, BaseAds::Callback callinterClose) {
    AdsNetwork network = ServingNetwork(_adsNetwork, adsType);
    auto it = dictAdsNetwork.find(network);
    if (it == dictAdsNetwork.end()) return;
    Platform::Log::Info("Showadsnetwork: " + EnumName(network) + ": " + EnumName(adsType));
    BaseAds& ads = *it->second;
    switch (adsType) {
        case AdsType::Banner:
            ads.ShowBanner(additionAdsType);
            break;
        case AdsType::Interstitial:
            ads.ShowInterstitial(additionAdsType, std::move(callinterClose));
            break;
        case AdsType::RewardVideo:
            ads.ShowRewardvideo(additionAdsType, std::move(callbackReward));
            break;
        case AdsType::OpenApp:
            ads.ShowOpenApp(additionAdsType);
            break;
        default:
            break;
    }
}

void AdsMgr::HideBanner(AdsNetwork adsNetwork, AdditionAdsType additionAdsType) {
    if (auto it = dictAdsNetwork.find(adsNetwork); it != dictAdsNetwork.end()) it->second->HideBanner(additionAdsType);
}

bool AdsMgr::CheckAdsLoaded(AdsNetwork _adsNetwork, AdsType adsType, AdditionAdsType additionAdsType) {
    auto it = dictAdsNetwork.find(ServingNetwork(_adsNetwork, adsType));
    if (it == dictAdsNetwork.end()) return false;
    BaseAds& ads = *it->second;
    switch (adsType) {
        case AdsType::Banner:
            return ads.IsBannerLoaded(additionAdsType);
        case AdsType::Interstitial:
            return ads.IsInterstitialLoaded(additionAdsType);
        case AdsType::RewardVideo:
            return ads.IsRewardVideoLoaded(additionAdsType);
        case AdsType::OpenApp:
            return ads.IsOpenAppLoaded(additionAdsType);
        default:
            return false;
    }
}

// Applovin chosen here can still be redirected in ShowAds, so the banner may come from any of the
// three networks.
void AdsMgr::ShowBannerWithConfig() {
    Platform::Log::Info("Show Banner config");
    AdsNetwork network = GeneralVariables::isUsingBannerMax ? AdsNetwork::Applovin : AdsNetwork::Admob;
    ShowAds(network, AdsType::Banner, AdditionAdsType::General);
}

void AdsMgr::HideBannerWithConfig() {
    Platform::Log::Info("Hide Banner Config");
    AdsNetwork network = GeneralVariables::isUsingBannerMax ? AdsNetwork::Applovin : AdsNetwork::Admob;
    HideBanner(network, AdditionAdsType::General);
    // HideBanner does not redirect, so a banner that ShowAds sent to Loomit must be hidden by
    // name. The call above still covers one shown before isUseLoomit was turned on.
    if (GeneralVariables::isUseLoomit) HideBanner(AdsNetwork::Loomit, AdditionAdsType::General);
}

}  // namespace VexaFramework
