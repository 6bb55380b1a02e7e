/*
 * Drives the first mediation network through a single event listener: requests go out as Load and
 * Show calls, and results come back as events that OnEvent routes to one handler per format. Init
 * subscribes before it starts the network, and the Initialized event then sets up the formats this
 * network serves. Each set-up raises a flag that OnEvent checks, so events of a format that was
 * not set up are ignored. Full-screen shows pass their gates, store the caller's callback in the
 * base class and leave it to the event handlers to run it.
 */
#include "services/Applovin.h"

#include <algorithm>
#include <cmath>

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
// Every unit lookup and show in this wrapper uses this one value; the addition type a caller
// passes does not change which ad is loaded or shown.
constexpr AdditionAdsType kGeneral = AdditionAdsType::General;

// Prefers the network's message and falls back to the numeric code, so a log line is never left
// without a cause.
std::string ErrorName(const AdEvent& e) {
    return e.errorMessage.empty() ? std::to_string(e.errorCode) : e.errorMessage;
}

void TrackRevenue(const AdEvent& e) {
    AnalyticsLogMgr::FirebaseTrackRevenue(e.info);
    AnalyticsLogMgr::AdjustTrackRevenue(e.info);
}
}  // namespace

Applovin::Applovin() { adsNetwork = AdsNetwork::Applovin; }

Platform::AdNetwork& Applovin::Network() { return Platform::Sdk::Ads(Platform::AdNetworkKind::First); }

std::string Applovin::Unit(AdsType type) const { return AdsConfig::UnitId(adsNetwork, type, kGeneral); }

AdFormat Applovin::Format(AdsType type) {
    switch (type) {
        case AdsType::Interstitial:
            return AdFormat::Interstitial;
        case AdsType::RewardVideo:
            return AdFormat::Rewarded;
        case AdsType::OpenApp:
            return AdFormat::AppOpen;
        // Any type not listed above is treated as a banner, so a new full-screen type needs its
        // own case here.
        default:
            return AdFormat::Banner;
    }
}

void Applovin::Listen() {
    // A second Init must not add a second listener, or every event would be handled twice and
    // rewards and revenue would be counted double.
    if (listening_) return;
    listening_ = true;
    Platform::LifetimeToken::Watcher alive = Lifetime();
    // The listener can outlive the wrapper, so it tests the lifetime watcher before it touches
    // this.
    Network().AddListener(nullptr, [this, alive](const AdEvent& e) {
        if (!alive.expired()) OnEvent(e);
    });
}

void Applovin::Init() {
    isBannerRequested = true;
    // Subscribing comes first, so an Initialized event raised during Initialize is not missed.
    Listen();
    Network().Initialize(Platform::AdStartSettings{}, nullptr);
}

void Applovin::OnEvent(const AdEvent& e) {
    // Initialized belongs to no ad unit, so it is taken before the format and unit tests.
    if (e.type == AdEventType::Initialized) return OnInitialized();
    // Displayed counts for any unit; every other handler keeps to its own unit.
    if (e.type == AdEventType::Displayed &&
        (e.info.format == AdFormat::Interstitial || e.info.format == AdFormat::Rewarded)) {
        if ((e.info.format == AdFormat::Interstitial && interSetUp_) ||
            (e.info.format == AdFormat::Rewarded && rewardSetUp_))
            ServicesLink::generalVariables().isAdsShowOverlay = true;
        // Returns even when the flag was not set, so the interstitial and rewarded handlers never
        // see Displayed.
        return;
    }
    // The app-open ad's hidden event reloads whatever unit it names.
    if (openSetUp_ && e.info.format == AdFormat::AppOpen) return OnOpenAppEvent(e);
    if (bannerSetUp_ && e.info.unitId == Unit(AdsType::Banner) && e.info.format == AdFormat::Banner)
        return OnBannerEvent(e);
    // Here the unit id alone decides, without a format test, so interstitial and rewarded units
    // must have different ids; with equal ids the interstitial handler would take both.
    if (interSetUp_ && e.info.unitId == Unit(AdsType::Interstitial)) return OnInterstitialEvent(e);
    if (rewardSetUp_ && e.info.unitId == Unit(AdsType::RewardVideo)) return OnRewardedEvent(e);
}

void Applovin::OnInitialized() {
    Platform::Log::Info("Applovin initialized");
    // The app-open ad is set up ahead of the test below because this network serves it even when
    // the second one serves the rest.
    SetupOpenApp();
    if (GeneralVariables::isUseLoomit) return;  // the second network serves everything else
    SetupRewarded();
    SetupInterstitial();
    // The banner needs both remote switches: banners on in play, and this network chosen for them.
    if (RemoteConfigMgr::GetValueRemoteConfig<bool>(FirebaseRemoteKey::TurnOnBannerGameplay) &&
        RemoteConfigMgr::GetValueRemoteConfig<bool>(FirebaseRemoteKey::UsingBannerMax))
        SetupBanner();
}

// --- Banner ---

void Applovin::SetupBanner() {
    Platform::Log::Info("init banner");
    // Both flags are set before CreateBanner, so a load reported during creation already passes
    // OnEvent and counts as the first.
    bannerFirstLoad_ = true;
    bannerSetUp_ = true;
    Platform::BannerOptions options;
    // BannerXDp centres a banner of this same width; change the two together.
    options.widthDp = 320;
    options.xDp = -1;  // top centre
    options.yDp = 0;
    options.extraParameters = {{"adaptive_banner", "false"}};
    options.background = Platform::Color(0, 0, 0, 0);
    Network().CreateBanner(Unit(AdsType::Banner), options);
    isBannerRequested = true;
}

void Applovin::OnBannerEvent(const AdEvent& e) {
    switch (e.type) {
        case AdEventType::Loaded:
            Platform::Log::Info("Banner ad loaded");
            // Only the first load decides between hiding and showing. Later loads leave the banner
            // as it is, so a refresh does not bring back one that was hidden meanwhile.
            if (bannerFirstLoad_) {
                bannerFirstLoad_ = false;
                // The hide function is called inside OnFirstBannerLoad and not kept, so it can
                // hold this without a lifetime check.
                OnFirstBannerLoad(!GeneralVariables::isUseLoomit, [this] { HideBanner(kGeneral); });
            }
            break;
        case AdEventType::LoadFailed:
            Platform::Log::Error("Banner ad failed to load with error code: " + ErrorName(e));
            break;
        case AdEventType::Clicked:
            // A click can take the player out of the game, so the cause is noted as it is for a
            // full-screen ad.
            ServicesLink::generalVariables().causeLeaveGame = CauseLeaveGame::ShowAds;
            Platform::Log::Info("Banner ad clicked");
            break;
        case AdEventType::RevenuePaid:
            Platform::Log::Info("Banner ad revenue paid");
            TrackRevenue(e);
            break;
        default:
            break;
    }
}

void Applovin::ShowBanner(AdditionAdsType) {
    if (GeneralVariables::isInHome ||
        !RemoteConfigMgr::GetValueRemoteConfig<bool>(FirebaseRemoteKey::TurnOnBannerGameplay))
        return;
    std::string unit = Unit(AdsType::Banner);
    Network().ShowBanner(unit);
    // The position is worked out again at every show, so a changed posXBanner or screen density
    // takes effect the next time the banner appears.
    Network().SetBannerPosition(unit, BannerXDp(GeneralVariables::posXBanner, Platform::Sdk::Device().Dpi()), 0);
}

void Applovin::HideBanner(AdditionAdsType) { Network().HideBanner(Unit(AdsType::Banner)); }

bool Applovin::IsBannerLoaded(AdditionAdsType) { return isBannerRequested; }

// --- Loading with back-off ---

float Applovin::RetryDelay(int attempt) { return std::pow(2.0f, float(std::min(6, std::max(1, attempt)))); }

void Applovin::Load(AdsType type) { Network().Load(Format(type), Unit(type)); }

// Waits two to the power of the attempt, held between 1 and 6: the third failure in a row waits 8
// seconds, and the ninth is held to 6 and waits 64. The wrapper may be gone when the delay ends,
// hence the watcher.
void Applovin::LoadLater(AdsType type, int attempt) {
    Platform::LifetimeToken::Watcher alive = Lifetime();
    ServicesLink::DelayScaled(RetryDelay(attempt), [this, alive, type] {
        if (!alive.expired()) Load(type);
    });
}

void Applovin::Show(AdsType type) {
    // Set before the network is called, so the cause is already in place when the ad covers the
    // game.
    ServicesLink::generalVariables().causeLeaveGame = CauseLeaveGame::ShowAds;
    // Reward and close arrive as events; the show's own completion is not used, so each
    // callback runs once per ad.
    Network().Show(Format(type), Unit(type), EnumName(kGeneral), nullptr);
}

// --- Interstitial ---

void Applovin::SetupInterstitial() {
    interSetUp_ = true;
    Load(AdsType::Interstitial);
}

void Applovin::OnInterstitialEvent(const AdEvent& e) {
    switch (e.type) {
        case AdEventType::Loaded:
            Platform::Log::Info("Interstitial loaded");
            // A successful load ends the run of failures, so the next failure starts again at the
            // shortest delay.
            interstitialRetryAttempt = 0;
            break;
        case AdEventType::LoadFailed:
            // Counted before the delay is computed, so the first failure passes 1 and waits 2
            // seconds.
            ++interstitialRetryAttempt;
            Platform::Log::Error("Interstitial failed to load with error code: " + ErrorName(e));
            LoadLater(AdsType::Interstitial, interstitialRetryAttempt);
            break;
        case AdEventType::DisplayFailed:
            // A failed display is not a failed load: the next ad is requested at once and the
            // retry count stays as it is.
            Load(AdsType::Interstitial);
            break;
        case AdEventType::Hidden:
            // The close callback may be empty, so it is tested first. It runs before the next load
            // is requested.
            if (callbackInterstitialClose) Platform::Guarded("interstitial closed", callbackInterstitialClose);
            Load(AdsType::Interstitial);
            break;
        case AdEventType::RevenuePaid:
            Platform::Log::Info("Interstitial revenue paid");
            TrackRevenue(e);
            break;
        default:
            break;
    }
}

void Applovin::ShowInterstitial(AdditionAdsType additionType, Callback callbackInterClose) {
    // The switch and the interval are tested before the base call, so a request refused by either
    // leaves the previously stored callback in place.
    if (!AndroidSwitchOn(&Model::admob_show_inter)) return;
    if (!InterIntervalPassed()) return;
    // The base stores the callback, which must happen before Show because the Hidden event reads
    // it from there.
    BaseAds::ShowInterstitial(additionType, std::move(callbackInterClose));
    if (!IsInterstitialLoaded(additionType)) return;
    // Stamped only once an ad is ready, so a request that finds nothing loaded does not start a
    // new waiting interval.
    TimeMgr::lastTimeShowInter = Platform::Time::time();
    Show(AdsType::Interstitial);
}

bool Applovin::IsInterstitialLoaded(AdditionAdsType) {
    return Network().IsReady(AdFormat::Interstitial, Unit(AdsType::Interstitial));
}

// --- Rewarded ---

void Applovin::SetupRewarded() {
    rewardSetUp_ = true;
    Load(AdsType::RewardVideo);
}

void Applovin::OnRewardedEvent(const AdEvent& e) {
    switch (e.type) {
        case AdEventType::Loaded:
            Platform::Log::Info("Rewarded ad loaded");
            rewardedRetryAttempt = 0;
            break;
        case AdEventType::LoadFailed:
            ++rewardedRetryAttempt;
            Platform::Log::Error("Rewarded ad failed to load with error code: " + ErrorName(e));
            LoadLater(AdsType::RewardVideo, rewardedRetryAttempt);
            break;
        case AdEventType::DisplayFailed:
            Platform::Log::Error("Rewarded ad failed to display with error code: " + ErrorName(e));
            Load(AdsType::RewardVideo);
            break;
        case AdEventType::Hidden:
            Platform::Log::Info("Rewarded ad dismissed");
            // Closing only fetches the next video; the reward hangs on RewardReceived alone, so a
            // video closed without that event grants nothing.
            Load(AdsType::RewardVideo);
            break;
        case AdEventType::RewardReceived:
            if (callbackRewardvideoDone) Platform::Guarded("reward", callbackRewardvideoDone);
            Platform::Log::Info("Rewarded ad received reward");
            break;
        case AdEventType::RevenuePaid:
            Platform::Log::Info("Rewarded ad revenue paid");
            TrackRevenue(e);
            break;
        default:
            break;
    }
}

void Applovin::ShowRewardvideo(AdditionAdsType additionType, Callback callbackrewardDone) {
    // Follows the interstitial's order of gates, stored callback, then readiness, but with the
    // reward switch and the separate reward clock.
    if (!AndroidSwitchOn(&Model::admob_show_reward)) return;
    if (!RewardIntervalPassed()) return;
    BaseAds::ShowRewardvideo(additionType, std::move(callbackrewardDone));
    if (!IsRewardVideoLoaded(additionType)) return;
    Show(AdsType::RewardVideo);
    TimeMgr::lastTimeShowReward = Platform::Time::time();
}

bool Applovin::IsRewardVideoLoaded(AdditionAdsType) {
    return Network().IsReady(AdFormat::Rewarded, Unit(AdsType::RewardVideo));
}

// --- App-open ---

void Applovin::SetupOpenApp() {
    openSetUp_ = true;
    Load(AdsType::OpenApp);
}

// A failed load is not retried from here; the next ShowOpenApp that finds no ad ready asks for one
// again.
void Applovin::OnOpenAppEvent(const AdEvent& e) {
    if (e.type == AdEventType::Hidden) {
        Load(AdsType::OpenApp);
    } else if (e.type == AdEventType::RevenuePaid) {
        Platform::Log::Info("Open ad revenue paid");
        TrackRevenue(e);
    }
}

void Applovin::ShowOpenApp(AdditionAdsType additionType) {
    // With nothing ready the request is spent on loading, and the ad is not shown later on its
    // own.
    if (!IsOpenAppLoaded(additionType)) {
        Load(AdsType::OpenApp);
        return;
    }
    Show(AdsType::OpenApp);
    // Shares the interstitial's clock, so an interstitial cannot follow until InterDelay has
    // passed. The app-open ad itself does not wait for that interval.
    TimeMgr::lastTimeShowInter = Platform::Time::time();
}

bool Applovin::IsOpenAppLoaded(AdditionAdsType) { return Network().IsReady(AdFormat::AppOpen, Unit(AdsType::OpenApp)); }

}  // namespace VexaFramework
