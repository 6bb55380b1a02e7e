/*
 * Runs one ad network behind the BaseAds interface: it starts the network, loads its ad units and
 * turns network events into callbacks, revenue records and logs. Init begins the start, and the
 * answer leads to OnStarted, which adds the listener, requests the loads and may create the
 * banner. From then on OnEvent routes events by unit id to a handler per format. The interstitial
 * and rewarded show methods check their interval and then readiness, and what becomes of the ad is
 * reported later through that same listener.
 */
#include "services/LoomitAds.h"

#include "framework/TimeMgr.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/sdk/Sdk.h"
#include "services/AdsConfig.h"
#include "services/AnalyticsLogMgr.h"
#include "services/ServicesLink.h"

namespace VexaFramework {

using Platform::AdEvent;
using Platform::AdEventType;
using Platform::AdFormat;
using Model = RemoteConfigMgr::ModelConfigGameServer;

namespace {
// The one category name passed to the network's Show calls, whatever additionType the caller
// gives.
constexpr AdditionAdsType kGeneral = AdditionAdsType::General;

// Sends one paid impression to both analytics services. An empty placement is replaced by the unit
// id, so unit "A" without a placement is reported with "A" in both fields.
void TrackRevenue(const AdEvent& e) {
    LoomitImpression impression{e.info.revenue, e.info.unitId, e.info.network,
                                e.info.placement.empty() ? e.info.unitId : e.info.placement};
    AnalyticsLogMgr::FirebaseTrackRevenue(impression);
    AnalyticsLogMgr::AdjustTrackRevenue(impression);
}
}  // namespace

LoomitAds::LoomitAds() { adsNetwork = AdsNetwork::Loomit; }

Platform::AdNetwork& LoomitAds::Network() { return Platform::Sdk::Ads(Platform::AdNetworkKind::Second); }

void LoomitAds::Init() {
    isBannerRequested = true;
    Platform::AdStartSettings settings;
    settings.appKey = AdsConfig::Loomit_App_Key();
    settings.userId = Platform::Sdk::Device().DeviceId();
    Platform::LifetimeToken::Watcher alive = Lifetime();
    // The network answers on the main loop, so the start and every event touch game state safely.
    Network().Initialize(settings, [this, alive](bool ok, std::string) {
        // The callback holds a raw this, so the watcher is tested first: an answer arriving after
        // this object is gone is dropped.
        if (!alive.expired()) OnStarted(ok);
    });
}

void LoomitAds::OnStarted(bool success) {
    // A repeated start answer must not add a second listener, or rewards and revenue would be
    // handled twice. The listener also goes in before the Load calls below, so no event they raise
    // is missed.
    if (!listening_) {
        listening_ = true;
        Platform::LifetimeToken::Watcher alive = Lifetime();
        Network().AddListener(nullptr, [this, alive](const AdEvent& e) {
            if (!alive.expired()) OnEvent(e);
        });
    }
    // Set after a failed start too: it means the start was answered, and IsReady then decides
    // whether an ad can show.
    started_ = true;
    // Every format is set up whether the start succeeded or not.
    Network().Load(AdFormat::Rewarded, AdsConfig::Loomit_Reward());
    Network().Load(AdFormat::Interstitial, AdsConfig::Loomit_Interstial());
    // Both switches are read at this moment only; with either off, bannerSetUp_ is not raised and
    // OnEvent skips the banner route.
    if (RemoteConfigMgr::GetValueRemoteConfig<bool>(FirebaseRemoteKey::TurnOnBannerGameplay) &&
        RemoteConfigMgr::GetValueRemoteConfig<bool>(FirebaseRemoteKey::UsingBannerMax))
        SetupBanner();
    Platform::Log::Write(success ? Platform::LogLevel::Info : Platform::LogLevel::Error,
                         std::string("Loomit init ") + (success ? "Success" : "failed"));
}

void LoomitAds::OnEvent(const AdEvent& e) {
    if (bannerSetUp_ && e.info.unitId == AdsConfig::Loomit_Banner()) return OnBannerEvent(e);
    if (e.info.unitId == AdsConfig::Loomit_Interstial()) return OnInterstitialEvent(e);
    if (e.info.unitId == AdsConfig::Loomit_Reward()) return OnRewardedEvent(e);
}

// --- Banner ---

void LoomitAds::SetupBanner() {
    // Both flags are raised before CreateBanner, so an event raised during that call is already
    // routed and counts as the first load.
    bannerFirstLoad_ = true;
    bannerSetUp_ = true;
    Network().CreateBanner(AdsConfig::Loomit_Banner(), Platform::BannerOptions{});  // phone size, top centre
    isBannerRequested = true;
}

void LoomitAds::OnBannerEvent(const AdEvent& e) {
    // Acts once per SetupBanner; later Loaded events match no branch and have no effect.
    if (e.type == AdEventType::Loaded && bannerFirstLoad_) {
        bannerFirstLoad_ = false;
        OnFirstBannerLoad(GeneralVariables::isUseLoomit, [this] { HideBanner(kGeneral); });
    } else if (e.type == AdEventType::RevenuePaid) {
        TrackRevenue(e);
    } else if (e.type == AdEventType::Clicked) {
        ServicesLink::generalVariables().causeLeaveGame = CauseLeaveGame::ShowAds;
        Platform::Log::Info("Banner ad clicked");
    }
}

void LoomitAds::ShowBanner(AdditionAdsType additionType) {
    if (!AndroidSwitchOn(&Model::admob_show_banner)) return;
    // On the home screen this call hides the banner instead. The test precedes the gameplay
    // switch, so hiding works with that switch off.
    if (GeneralVariables::isInHome) {
        HideBanner(additionType);
        return;
    }
    if (!RemoteConfigMgr::GetValueRemoteConfig<bool>(FirebaseRemoteKey::TurnOnBannerGameplay)) return;
    const std::string& unit = AdsConfig::Loomit_Banner();
    Network().ShowBanner(unit);
    Network().SetBannerPosition(unit, BannerXDp(GeneralVariables::posXBanner, Platform::Sdk::Device().Dpi()), 0);
}

void LoomitAds::HideBanner(AdditionAdsType) { Network().HideBanner(AdsConfig::Loomit_Banner()); }

bool LoomitAds::IsBannerLoaded(AdditionAdsType) { return isBannerRequested; }

// --- Interstitial ---

void LoomitAds::OnInterstitialEvent(const AdEvent& e) {
    const std::string& id = e.info.unitId;
    switch (e.type) {
        // Loading is only logged and sets no flag, because readiness is asked of the network at
        // show time.
        case AdEventType::Loaded:
            Platform::Log::Info("loomit inter load done");
            Platform::Log::Info("Interstitial loaded! placementId: " + id);
            break;
        case AdEventType::Displayed:
            Platform::Log::Info("Interstitial is being shown! placementId: " + id);
            break;
        case AdEventType::Hidden:
            Platform::Log::Info("Interstitial dismissed! placementId: " + id + ", Resume gameplay");
            if (callbackInterstitialClose) Platform::Guarded("interstitial closed", callbackInterstitialClose);
            break;
        case AdEventType::RevenuePaid:
            Platform::Log::Info("Interstitial impression! placementId: " + id);
            TrackRevenue(e);
            break;
        default:
            break;
    }
}

// A call inside the interval ends before the callback is handed to the base, so that callback is
// dropped. The show time is stamped only once an ad is ready, and at the request rather than at
// the Displayed event, so an attempt without an ad leaves it unchanged.
void LoomitAds::ShowInterstitial(AdditionAdsType additionType, Callback callbackInterClose) {
    if (!InterIntervalPassed()) return;
    BaseAds::ShowInterstitial(additionType, std::move(callbackInterClose));
    if (!IsInterstitialLoaded(additionType)) return;
    ServicesLink::generalVariables().causeLeaveGame = CauseLeaveGame::ShowAds;
    TimeMgr::lastTimeShowInter = Platform::Time::time();
    Network().Show(AdFormat::Interstitial, AdsConfig::Loomit_Interstial(), EnumName(kGeneral), nullptr);
}

bool LoomitAds::IsInterstitialLoaded(AdditionAdsType) {
    // Testing started_ first keeps the network from being queried before its start is answered.
    return started_ && Network().IsReady(AdFormat::Interstitial, AdsConfig::Loomit_Interstial());
}

// --- Rewarded ---

void LoomitAds::OnRewardedEvent(const AdEvent& e) {
    const std::string& id = e.info.unitId;
    switch (e.type) {
        case AdEventType::Loaded:
            Platform::Log::Info("loomit reward loaded");
            Platform::Log::Info("Rewarded loaded! placementId: " + id);
            break;
        case AdEventType::Displayed:
            Platform::Log::Info("Rewarded is being shown! placementId: " + id);
            break;
        case AdEventType::Clicked:
            Platform::Log::Info("Rewarded clicked! placementId: " + id);
            break;
        // The reward hangs on this event and not on Hidden, so closing the video without earning
        // it gives nothing.
        case AdEventType::RewardReceived:
            Platform::Log::Info("loomit reward earn reward");
            if (callbackRewardvideoDone) Platform::Guarded("reward", callbackRewardvideoDone);
            Platform::Log::Info(id + " Rewarded ad earned a reward!");
            break;
        case AdEventType::Hidden:
            Platform::Log::Info("Rewarded dismissed! placementId: " + id + ", Resume gameplay");
            break;
        case AdEventType::RevenuePaid:
            Platform::Log::Info("Rewarded impression! placementId: " + id);
            TrackRevenue(e);
            break;
        default:
            break;
    }
}

// Each refusal shows a toast: the first when the switch is off or the interval has not passed, the
// second when no video is ready. Neither stamps lastTimeShowReward.
void LoomitAds::ShowRewardvideo(AdditionAdsType additionType, Callback callbackrewardDone) {
    if (!AndroidSwitchOn(&Model::admob_show_reward) || !RewardIntervalPassed()) {
        ServicesLink::ShowToast("Video not available!");
        return;
    }
    BaseAds::ShowRewardvideo(additionType, std::move(callbackrewardDone));
    if (!IsRewardVideoLoaded(additionType)) {
        ServicesLink::ShowToast("Video Not Available!");
        return;
    }
    ServicesLink::generalVariables().causeLeaveGame = CauseLeaveGame::ShowAds;
    TimeMgr::lastTimeShowReward = Platform::Time::time();
    Network().Show(AdFormat::Rewarded, AdsConfig::Loomit_Reward(), EnumName(kGeneral), nullptr);
}

bool LoomitAds::IsRewardVideoLoaded(AdditionAdsType) {
    return started_ && Network().IsReady(AdFormat::Rewarded, AdsConfig::Loomit_Reward());
}

}  // namespace VexaFramework
