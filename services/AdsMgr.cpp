#include "services/AdsMgr.h"

#include "framework/GeneralVariables.h"
#include "platform/core/Log.h"

namespace VexaFramework {

AdsMgr::AdsMgr(GameMgr* owner) : gameMgr(owner) {}

AdsNetwork AdsMgr::Redirect(AdsNetwork network, AdsType type) {
    if (network == AdsNetwork::Applovin && type != AdsType::OpenApp && GeneralVariables::isUseLoomit)
        return AdsNetwork::Loomit;
    return network;
}

void AdsMgr::InitAds(AdsNetwork) {}

void AdsMgr::ShowAds(AdsNetwork _adsNetwork, AdsType adsType, AdditionAdsType, std::function<void()>,
                     std::function<void()>) {
    AdsNetwork network = Redirect(_adsNetwork, adsType);
    Platform::Log::Info("Showadsnetwork: " + EnumName(network) + ": " + EnumName(adsType));
}

bool AdsMgr::CheckAdsLoaded(AdsNetwork _adsNetwork, AdsType adsType, AdditionAdsType) {
    return simulatedLoaded.count({Redirect(_adsNetwork, adsType), adsType}) > 0;
}

void AdsMgr::ShowBannerWithConfig() {}

void AdsMgr::HideBannerWithConfig() { Platform::Log::Info("Hide Banner Config"); }

}  // namespace VexaFramework
