#pragma once
#include <functional>
#include <string>

#include "platform/sdk/SdkService.h"

namespace Platform {

enum class NotificationPermission { NotDetermined, Granted, Denied };
enum class NotificationStatus { Unknown, Scheduled, Delivered };

/// How strongly a channel's notifications interrupt, lowest first.
enum class NotificationImportance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };
/// What a locked screen shows of a channel's notifications.
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };

/// A channel and its settings, as the player sees them in the system settings.
struct NotificationChannel {
    std::string id, name, description;
    NotificationImportance importance = NotificationImportance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = true;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Public;
    std::string group;  // empty = none
    bool operator==(const NotificationChannel&) const = default;
};

struct LocalNotification {
    int id = 0;
    std::string channelId;
    std::string title;
    std::string text;
    /// Seconds since 1970 (the local time of day is the caller's sum).
    double fireTime = 0;
    /// Seconds between repeats; 0 or less = once.
    double repeatInterval = 0;
    /// Icon names (plain names of the game's icons); empty = the platform's default / none.
    std::string smallIcon;
    std::string largeIcon;
};

/// Local notifications by fixed id.
class NotificationService : public SdkService {
public:
    virtual void Initialize() = 0;
    virtual void RequestPermission() = 0;
    virtual NotificationPermission permission() const = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Sends or replaces the notification with that id.
    virtual void Schedule(const LocalNotification& n) = 0;
    virtual void Cancel(int id) = 0;
    virtual NotificationStatus Status(int id) const = 0;
};

}  // namespace Platform
