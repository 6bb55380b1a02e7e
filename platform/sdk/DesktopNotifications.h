#pragma once
#include <functional>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/sdk/NotificationService.h"

namespace Platform {

/// Desktop notifications: kept in "notifications.json" in the data folder so they survive a
/// restart, and shown through the notifier (notify-send when installed) when one comes due while
/// the game runs. Each due time fires once; a repeating one moves on to its next time, and times
/// that passed while the game was not running are skipped, not shown late.
class DesktopNotifications : public NotificationService {
public:
    using Notifier = std::function<void(const LocalNotification&)>;

    DesktopNotifications();
    void Initialize() override;
    void RequestPermission() override { permission_ = NotificationPermission::Granted; }
    NotificationPermission permission() const override { return permission_; }
    void RegisterChannel(const std::string& id, const std::string& name, const std::string& description) override;
    void Schedule(const LocalNotification& n) override;
    void Cancel(int id) override;
    NotificationStatus Status(int id) const override;
    /// Checks for due notifications (every frame; the file is only written when one fired).
    void Tick() override;

    /// Replaces how a notification is shown (tests); null restores notify-send.
    void SetNotifier(Notifier notifier);
    static void NotifySend(const LocalNotification& n);

private:
    void Load();
    void LoadEntry(const nlohmann::json& entry);
    void Save() const;
    static double NextAfter(const LocalNotification& n, double now);

    std::map<int, LocalNotification> scheduled_;
    std::set<int> delivered_;
    std::map<std::string, std::string> channels_;
    NotificationPermission permission_ = NotificationPermission::NotDetermined;
    Notifier notifier_;
    bool initialized_ = false;
};

}  // namespace Platform
