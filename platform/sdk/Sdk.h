#pragma once
#include <memory>

#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/ConsentService.h"
#include "platform/sdk/DeviceService.h"
#include "platform/sdk/FilePickerService.h"
#include "platform/sdk/NotificationService.h"
#include "platform/sdk/RemoteConfigService.h"

namespace Platform {

enum class AdNetworkKind { First, Second, Plain };

/// The outside services the game talks to. Each is made on first use with its desktop backend
/// and may be replaced (tests); using any of them makes the current engine drain the
/// main-thread dispatcher and tick the services at the start of each frame.
class Sdk {
public:
    static AdNetwork& Ads(AdNetworkKind kind);
    static ConsentService& Consent();
    static AnalyticsService& Analytics();
    static AnalyticsService& Attribution();
    static RemoteConfigService& RemoteConfig();
    static NotificationService& Notifications();
    static FilePickerService& FilePicker();
    static DeviceService& Device();

    static void SetAds(AdNetworkKind kind, std::unique_ptr<AdNetwork> s);
    static void SetConsent(std::unique_ptr<ConsentService> s);
    static void SetAnalytics(std::unique_ptr<AnalyticsService> s);
    static void SetAttribution(std::unique_ptr<AnalyticsService> s);
    static void SetRemoteConfig(std::unique_ptr<RemoteConfigService> s);
    static void SetNotifications(std::unique_ptr<NotificationService> s);
    static void SetFilePicker(std::unique_ptr<FilePickerService> s);
    static void SetDevice(std::unique_ptr<DeviceService> s);

    /// Drops every service and queued action (tests, between cases).
    static void Reset();
    /// Binds the per-frame drain and ticks to the current engine.
    static void EnsureRunning();
    /// Ticks every service that exists (called by the frame system after the drain).
    static void TickAll();
};

}  // namespace Platform
