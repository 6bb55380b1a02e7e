/*
 * Holds the one set of services and makes each with its desktop backend when it is first asked
 * for. The getters go through Lazy, which also binds SdkFrameSystem to the current engine. That
 * system drains the dispatcher and then calls TickAll, so callbacks already queued run before the
 * services move on and queue new ones. The setters put a replacement in a slot, and Reset empties
 * them all.
 */
#include "platform/sdk/Sdk.h"

#include <climits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/ChildProcess.h"
#include "platform/sdk/DesktopConsent.h"
#include "platform/sdk/DesktopDevice.h"
#include "platform/sdk/DesktopFilePicker.h"
#include "platform/sdk/DesktopNotifications.h"
#include "platform/sdk/HouseAdNetwork.h"
#include "platform/sdk/JsonLinesAnalytics.h"
#include "platform/sdk/LocalRemoteConfig.h"
#include "platform/sdk/MainThreadDispatcher.h"

namespace Platform {

namespace {

/// Drains the dispatcher first thing in the frame, then ticks the services.
class SdkFrameSystem : public FrameSystem {
public:
    int Priority() const override { return INT_MIN; }
    void OnInput() override {
        MainThreadDispatcher::Drain();
        Sdk::TickAll();
    }
};

struct Services {
    // Indexed by the value of AdNetworkKind, so a new kind needs a larger array, a case in MakeAds
    // and an entry in TickAll.
    std::unique_ptr<AdNetwork> ads[3];
    std::unique_ptr<ConsentService> consent;
    std::unique_ptr<AnalyticsService> analytics, attribution;
    std::unique_ptr<RemoteConfigService> remoteConfig;
    std::unique_ptr<NotificationService> notifications;
    std::unique_ptr<FilePickerService> filePicker;
    std::unique_ptr<DeviceService> device;
};

Services& S() {
    // Built at the first call, so it does not depend on the order in which other static objects
    // are initialized.
    static Services s;
    return s;
}

// EnsureRunning comes on each call, not only on the first, so that a service made under one engine
// can also be ticked by a later one. make runs only for an empty slot: a replacement set
// beforehand keeps the default backend from being built.
template <class T, class Make>
T& Lazy(std::unique_ptr<T>& slot, Make make) {
    Sdk::EnsureRunning();
    if (!slot) slot = make();
    return *slot;
}

std::unique_ptr<AdNetwork> MakeAds(AdNetworkKind kind) {
    switch (kind) {
        case AdNetworkKind::First:
            return std::make_unique<HouseAdNetwork>("HouseFirst");
        case AdNetworkKind::Second:
            return std::make_unique<HouseAdNetwork>("HouseSecond");
        case AdNetworkKind::Plain:
            break;
    }
    // The plain network never fills.
    HouseAdSettings never;
    // With a rate of 0 both floors in NextLoadFills stay 0, so each load fails.
    never.fillRate = 0;
    return std::make_unique<HouseAdNetwork>("HousePlain", never);
}

}  // namespace

void Sdk::EnsureRunning() {
    if (Engine::Exists()) Engine::Get().System<SdkFrameSystem>();
}

AdNetwork& Sdk::Ads(AdNetworkKind kind) {
    return Lazy(S().ads[static_cast<int>(kind)], [kind] { return MakeAds(kind); });
}
ConsentService& Sdk::Consent() {
    return Lazy(S().consent, [] { return std::make_unique<DesktopConsent>(); });
}
AnalyticsService& Sdk::Analytics() {
    return Lazy(S().analytics, [] { return std::make_unique<JsonLinesAnalytics>("analytics", "analytics.jsonl"); });
}
AnalyticsService& Sdk::Attribution() {
    return Lazy(S().attribution,
                [] { return std::make_unique<JsonLinesAnalytics>("attribution", "attribution.jsonl"); });
}
RemoteConfigService& Sdk::RemoteConfig() {
    return Lazy(S().remoteConfig, [] { return std::make_unique<LocalRemoteConfig>(); });
}
NotificationService& Sdk::Notifications() {
    return Lazy(S().notifications, [] { return std::make_unique<DesktopNotifications>(); });
}
FilePickerService& Sdk::FilePicker() {
    return Lazy(S().filePicker, [] { return std::make_unique<DesktopFilePicker>(); });
}
DeviceService& Sdk::Device() {
    return Lazy(S().device, [] { return std::make_unique<DesktopDevice>(); });
}

// Here and in the setters below, replacing a service destroys the old one, so references its
// getter returned earlier must not be used again. Passing null empties the slot, and the next
// getter call builds the default backend.
void Sdk::SetAds(AdNetworkKind kind, std::unique_ptr<AdNetwork> s) { S().ads[static_cast<int>(kind)] = std::move(s); }
void Sdk::SetConsent(std::unique_ptr<ConsentService> s) { S().consent = std::move(s); }
void Sdk::SetAnalytics(std::unique_ptr<AnalyticsService> s) { S().analytics = std::move(s); }
void Sdk::SetAttribution(std::unique_ptr<AnalyticsService> s) { S().attribution = std::move(s); }
void Sdk::SetRemoteConfig(std::unique_ptr<RemoteConfigService> s) { S().remoteConfig = std::move(s); }
void Sdk::SetNotifications(std::unique_ptr<NotificationService> s) { S().notifications = std::move(s); }
void Sdk::SetFilePicker(std::unique_ptr<FilePickerService> s) { S().filePicker = std::move(s); }
void Sdk::SetDevice(std::unique_ptr<DeviceService> s) { S().device = std::move(s); }

void Sdk::Reset() {
    // Cleared first so that no queued action outlives the services it may refer to.
    MainThreadDispatcher::Clear();
    S() = Services{};
    MainThreadDispatcher::Clear();  // destructors may have queued more
}

void Sdk::TickAll() {
    Services& s = S();
    // A service first made during this pass is still null here and gets its first tick in the next
    // one.
    SdkService* all[] = {s.ads[0].get(),     s.ads[1].get(),      s.ads[2].get(),       s.consent.get(),
                         s.analytics.get(),  s.attribution.get(), s.remoteConfig.get(), s.notifications.get(),
                         s.filePicker.get(), s.device.get()};
    for (SdkService* svc : all)
        if (svc) Guarded("sdk service", [&] { svc->Tick(); });
    ChildProcess::ReapDetached();
}

}  // namespace Platform
