#pragma once
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/PrefsMgr.h"
#include "framework/TimeMgr.h"
#include "platform/sdk/HouseAdNetwork.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/SdkClock.h"
#include "platform/sdk/SdkFiles.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "services/AdsConfig.h"
#include "services/ServicesLink.h"
#include "tests/support/EngineFixture.h"

namespace Testing {

/// Analytics that keeps what it was sent.
struct RecordingAnalytics : Platform::AnalyticsService {
    struct Event {
        std::string name;
        Params params;
    };
    std::vector<Event>* events;
    std::vector<Platform::AdRevenue>* revenues;
    RecordingAnalytics(std::vector<Event>* e, std::vector<Platform::AdRevenue>* r) : events(e), revenues(r) {}
    using AnalyticsService::LogEvent;
    void LogEvent(const std::string& name, const Params& params) override { events->push_back({name, params}); }
    void LogAdRevenue(const Platform::AdRevenue& r) override { revenues->push_back(r); }
};

/// A stepped engine with fresh services on house ads, a fresh data folder and stored settings, a
/// calendar clock fixed at 10:15:00 UTC and the ad clocks at their launch values.
class ServicesFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        setenv("TZ", "UTC", 1);
        tzset();
        char tmpl[] = "/tmp/ragdoll-services-XXXXXX";
        folder = mkdtemp(tmpl);
        // The shared preference file is made once per process: keep it out of the home folder.
        static const std::string sharedFolder = [] {
            char t[] = "/tmp/ragdoll-services-shared-XXXXXX";
            return std::string(mkdtemp(t));
        }();
        Platform::DataFolder::SetPath(sharedFolder);
        Platform::SdkFiles::SetDataFolder(folder);
        Platform::SdkClock::SetEpochClock([this] { return epoch; });
        Platform::Sdk::Reset();
        VexaFramework::ServicesLink::Reset();
        VexaFramework::AdsConfig::Reload();
        VexaFramework::TimeMgr::lastTimeShowInter = std::numeric_limits<float>::lowest();
        VexaFramework::TimeMgr::lastTimeShowReward = std::numeric_limits<float>::lowest();
        prefs = std::make_unique<Platform::Preferences>(folder + "/prefs.json");
        VexaFramework::PrefsMgr::SetStore(prefs.get());
        Platform::Sdk::SetAnalytics(std::make_unique<RecordingAnalytics>(&events, &revenues));
        Platform::Sdk::SetAttribution(std::make_unique<RecordingAnalytics>(&attributionEvents, &revenues));
        VexaFramework::ServicesLink::hooks().showToast = [this](const std::string& t) { toasts.push_back(t); };
    }
    void TearDown() override {
        Platform::Sdk::Reset();
        VexaFramework::ServicesLink::Reset();
        VexaFramework::PrefsMgr::SetStore(nullptr);
        prefs.reset();
        Platform::SdkClock::SetEpochClock(nullptr);
        Platform::SdkFiles::SetDataFolder("");
        std::filesystem::remove_all(folder);
        EngineFixture::TearDown();
    }

    /// Installs a house network in a slot with quick ads: loads after 1 s, interstitials of 2 s,
    /// rewarded ads of 3 s and app-open ads of 1 s that close themselves, a cent per impression.
    Platform::HouseAdNetwork& House(Platform::AdNetworkKind kind, const std::string& name) {
        Platform::HouseAdSettings s;
        s.loadDelaySeconds = 1;
        s.interstitialSeconds = 2;
        s.rewardedSeconds = 3;
        s.appOpenSeconds = 1;
        s.revenuePerImpression = 0.01;
        auto n = std::make_unique<Platform::HouseAdNetwork>(name, s);
        Platform::HouseAdNetwork& ref = *n;
        Platform::Sdk::SetAds(kind, std::move(n));
        Platform::Sdk::EnsureRunning();
        return ref;
    }
    /// Frames of 0.1 s.
    void Run(double seconds) { Step(int(seconds * 10 + 0.5), 0.1f); }
    void WriteRemote(const std::string& json) { std::ofstream(folder + "/remote_config.json") << json; }
    int CountEvents(const std::string& name) const {
        int n = 0;
        for (auto& e : events) n += e.name == name;
        return n;
    }
    static VexaFramework::GeneralVariables& Flags() { return VexaFramework::ServicesLink::generalVariables(); }

    std::string folder;
    double epoch = 1'767'003'300;  // 2025-12-29 10:15:00 UTC
    std::unique_ptr<Platform::Preferences> prefs;
    std::vector<RecordingAnalytics::Event> events, attributionEvents;
    std::vector<Platform::AdRevenue> revenues;
    std::vector<std::string> toasts;
};

}  // namespace Testing
