#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/NotificationService.h"

namespace Platform {

/// Desktop notifications: kept with their channels in "notifications.json" in the data folder so
/// they survive a restart, and shown through the notifier (notify-send when installed) when one
/// comes due while the game runs. Each due time fires once; a repeating one moves on to its next
/// time, and times that passed while the game was not running are skipped, not shown late.
/// Repeats are at least a minute apart, and the file is written only when something changed.
/// notify-send shows what it can express: the small icon (a PNG of the icon folder, else the
/// large one) and an urgency from the channel's importance; the other channel settings are kept
/// in the file only.
class DesktopNotifications : public NotificationService {
public:
    using Notifier = std::function<void(const LocalNotification&, const NotificationChannel&)>;
    /// Starts a detached program from an argument vector (tests record it instead).
    using Launcher = std::function<bool(const std::vector<std::string>&)>;

    DesktopNotifications();
    void Initialize() override;
    void RequestPermission() override { permission_ = NotificationPermission::Granted; }
    NotificationPermission permission() const override { return permission_; }
    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const LocalNotification& n) override;
    void Cancel(int id) override;
    NotificationStatus Status(int id) const override;
    /// Checks for due notifications (every frame; the file is only written when one fired).
    void Tick() override;

    /// Replaces how a notification is shown (tests); null restores notify-send.
    void SetNotifier(Notifier notifier);
    /// Where icon names are looked up ("<folder>/<name>.png"); empty = no icons.
    static void SetIconFolder(std::string folder);
    /// Replaces how notify-send is started; null restores the real start.
    static void SetLauncher(Launcher launcher);
    /// notify-send's arguments for a notification on a channel.
    static std::vector<std::string> NotifySendArguments(const LocalNotification& n, const NotificationChannel& c);
    static void NotifySend(const LocalNotification& n, const NotificationChannel& c);
    const NotificationChannel* FindChannel(const std::string& id) const;
    /// How often the file was written (tests).
    int saves() const { return saves_; }

private:
    void Load();
    void LoadEntry(const nlohmann::json& entry);
    void Save() const;
    static double NextAfter(const LocalNotification& n, double now);

    std::map<int, LocalNotification> scheduled_;
    std::set<int> delivered_;
    std::map<std::string, NotificationChannel> channels_;
    NotificationPermission permission_ = NotificationPermission::NotDetermined;
    Notifier notifier_;
    bool initialized_ = false;
    mutable int saves_ = 0;
};

}  // namespace Platform
