#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/AdNetwork.h"

namespace VexaFramework {

/// One paid impression of the second mediation network, as its impression event reports it.
struct LoomitImpression {
    double revenue = 0;
    std::string placementId;
    std::string adNetwork;
    std::string impressionId;
};

/// The one way to the analytics and attribution services: named events with text parameters and
/// the two revenue reports of every paid ad impression. Keeps no state; callable from any thread.
class AnalyticsLogMgr {
public:
    using Paras = std::vector<std::pair<std::string, std::string>>;

    static void FireBaseLogEvent(const std::string& customEventName);
    static void FireBaseLogEvent(const std::string& customEventName, const Paras& paras);

    /// First network: "ad_impression" to analytics, then an ad-revenue report to attribution.
    static void FirebaseTrackRevenue(const Platform::AdInfo& info);
    static void AdjustTrackRevenue(const Platform::AdInfo& info);
    /// Second network: the same, dropped without a trace for players found to be in China.
    static void FirebaseTrackRevenue(const LoomitImpression& impression);
    static void AdjustTrackRevenue(const LoomitImpression& impression);

    /// The stored country flag "ipcountrycn" is 1.
    static bool IsChinaCountry();
};

}  // namespace VexaFramework
