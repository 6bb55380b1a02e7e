#pragma once
#include <functional>
#include <string>

#include "platform/sdk/SdkService.h"

namespace Platform {

enum class NotificationPermission { NotDetermined, Granted, Denied };
enum class NotificationStatus { Unknown, Scheduled, Delivered };

struct LocalNotification {
    int id = 0;
    std::string channelId;
    std::string title;
    std::string text;
    /// Seconds since 1970 (the local time of day is the caller's sum).
    double fireTime = 0;
    /// Seconds between repeats; 0 or less = once.
    double repeatInterval = 0;
};

/// Local notifications by fixed id.
class NotificationService : public SdkService {
public:
    virtual void Initialize() = 0;
    virtual void RequestPermission() = 0;
    virtual NotificationPermission permission() const = 0;
    virtual void RegisterChannel(const std::string& id, const std::string& name, const std::string& description) = 0;
    /// Sends or replaces the notification with that id.
    virtual void Schedule(const LocalNotification& n) = 0;
    virtual void Cancel(int id) = 0;
    virtual NotificationStatus Status(int id) const = 0;
};

}  // namespace Platform
