/*
 * Holds the rules the network wrappers apply before they show anything: pacing by the time of the
 * last ad, remote switches, the banner's place and what to do at its first load. The rules read
 * shared game state and remote configuration and keep nothing themselves.
 */
#include "services/BaseAds.h"

#include <cmath>

#include "framework/TimeMgr.h"
#include "platform/core/Time.h"
#include "services/AdsConfig.h"
#include "services/AdsMgr.h"
#include "services/ServicesLink.h"

namespace VexaFramework {

bool BaseAds::InterIntervalPassed() {
    double delay = RemoteConfigMgr::GetValueRemoteConfig<double>(FirebaseRemoteKey::InterDelay);
    // With a delay of 30 and a last ad at 100, a request at 129 is refused and one at 130 passes.
    return !(delay > double(Platform::Time::time()) - double(TimeMgr::lastTimeShowInter));
}

bool BaseAds::RewardIntervalPassed() {
    return double(Platform::Time::time()) - double(TimeMgr::lastTimeShowReward) >= AdsConfig::RewardVideo_Delay;
}

bool BaseAds::AndroidSwitchOn(int RemoteConfigMgr::ModelConfigGameServer::*field) {
    // Without a live manager the record's creation values hold: every switch on.
    RemoteConfigMgr* remote = ServicesLink::remoteConfigMgr();
    return !remote || remote->Android_config.*field == 1;
}

float BaseAds::BannerXDp(float posXBanner, float dpi) {
    // An unusable density counts as 160, where a dp equals a pixel. For x 540 at 320 dpi the
    // banner is 640 pixels wide, so its left edge is at 220 pixels, or 110 dp.
    if (!(dpi > 0)) dpi = 160;
    // Nearest whole dp with halves to even (the default rounding mode).
    return static_cast<float>(std::nearbyint((double(posXBanner) - dpi * 320.0 / 160.0 * 0.5) * 160.0 / dpi));
}

void BaseAds::OnFirstBannerLoad(bool servesBanners, const std::function<void()>& hide) {
    bool off = GeneralVariables::isInHome || !servesBanners ||
               !RemoteConfigMgr::GetValueRemoteConfig<bool>(FirebaseRemoteKey::TurnOnBannerGameplay) ||
               ServicesLink::IsPopupActive(UIName::UITutorial);
    // Without a manager a banner that may be shown is left untouched.
    if (off) hide();
    else if (adsMgr) adsMgr->ShowBannerWithConfig();
}

}  // namespace VexaFramework
