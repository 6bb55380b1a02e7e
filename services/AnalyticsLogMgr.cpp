/*
 * Turns ad impressions and named game events into calls on the platform's analytics and
 * attribution services. Text events go straight through, while revenue takes two separate paths: a
 * typed "ad_impression" event for analytics and a filled AdRevenue record for attribution. Each
 * path has one form per mediation network, and the second network's forms first consult the stored
 * country flag. Callers invoke both paths for an impression, since neither triggers the other.
 */
#include "services/AnalyticsLogMgr.h"

#include "platform/core/Log.h"
#include "platform/sdk/Sdk.h"
#include "platform/storage/Preferences.h"

namespace VexaFramework {

namespace {
// Both networks' reports name the first network's SDK as their source.
constexpr const char* kRevenueSource = "applovin_max_sdk";

void LogTyped(const std::string& name, const Platform::AnalyticsService::Params& params) {
    Platform::Sdk::Analytics().LogEvent(name, params);
}

// Both networks' attribution reports are built here, so the currency and the source name stay the
// same whichever network paid.
void SendRevenue(const std::string& network, const std::string& unit, const std::string& format,
                 const std::string& placement, double revenue) {
    Platform::AdRevenue r;
    r.network = network;
    r.unitId = unit;
    r.format = format;
    r.placement = placement;
    r.revenue = revenue;
    r.currency = "USD";
    r.source = kRevenueSource;
    Platform::Sdk::Attribution().LogAdRevenue(r);
}
}  // namespace

void AnalyticsLogMgr::FireBaseLogEvent(const std::string& customEventName) {
    // Naming the TextParams type picks the text form of LogEvent; the revenue events use the typed
    // form through LogTyped.
    Platform::Sdk::Analytics().LogEvent(customEventName, Platform::AnalyticsService::TextParams{});
}

void AnalyticsLogMgr::FireBaseLogEvent(const std::string& customEventName, const Paras& paras) {
    Platform::Sdk::Analytics().LogEvent(customEventName, paras);
}

void AnalyticsLogMgr::FirebaseTrackRevenue(const Platform::AdInfo& info) {
    // Texts are made std::string explicitly while the revenue stays a number, so "value" reaches
    // analytics as a numeric parameter.
    LogTyped("ad_impression", {{"ad_platform", std::string("AppLovin")},
                               {"ad_source", info.network},
                               {"ad_unit_name", info.unitId},
                               {"ad_format", std::string(Platform::AdFormatName(info.format))},
                               {"value", info.revenue},
                               {"currency", std::string("USD")}});
    Platform::Log::Info("track revenue firebase");
}

void AnalyticsLogMgr::AdjustTrackRevenue(const Platform::AdInfo& info) {
    SendRevenue(info.network, info.unitId, Platform::AdFormatName(info.format), info.placement, info.revenue);
}

void AnalyticsLogMgr::FirebaseTrackRevenue(const LoomitImpression& impression) {
    if (IsChinaCountry()) return;
    LogTyped("ad_impression", {{"ad_platform", std::string("LoomitX3M")},
                               {"ad_source", impression.adNetwork},
                               {"value", impression.revenue},
                               {"currency", std::string("USD")}});
    Platform::Log::Info("track revenue Loomit");
}

void AnalyticsLogMgr::AdjustTrackRevenue(const LoomitImpression& impression) {
    if (IsChinaCountry()) return;
    // LoomitImpression has no ad format, so that field is sent empty.
    SendRevenue(impression.adNetwork, impression.impressionId, "", impression.placementId, impression.revenue);
    Platform::Log::Info("adjust track revenue loomit");
}

// A flag that was never stored reads as 0, so such players count as outside China and their
// revenue is reported.
bool AnalyticsLogMgr::IsChinaCountry() { return Platform::Preferences::Shared().GetInt("ipcountrycn", 0) == 1; }

}  // namespace VexaFramework
