#pragma once
#include <functional>
#include <set>
#include <utility>

#include "services/AdsEnums.h"

namespace VexaFramework {

class GameMgr;

/// The ad manager as start-up and the screens call it. This is the stand-in until the ad
/// wrappers exist: no network is initialised and no ad ever loads unless simulatedLoaded
/// says so.
class AdsMgr {
public:
    explicit AdsMgr(GameMgr* owner);

    void InitAds(AdsNetwork adsNetwork);
    void ShowAds(AdsNetwork _adsNetwork, AdsType adsType, AdditionAdsType additionAdsType,
                 std::function<void()> callbackReward = nullptr, std::function<void()> callinterClose = nullptr);
    bool CheckAdsLoaded(AdsNetwork _adsNetwork, AdsType adsType, AdditionAdsType additionAdsType);
    void ShowBannerWithConfig();
    void HideBannerWithConfig();

    GameMgr* gameMgr = nullptr;
    /// Ads reported as loaded, by (network after redirection, type).
    std::set<std::pair<AdsNetwork, AdsType>> simulatedLoaded;

private:
    static AdsNetwork Redirect(AdsNetwork network, AdsType type);
};

}  // namespace VexaFramework
