/*
 * Turns the rows of a text table into repeating local notifications. Construction loads the rows
 * into dictNotifies, initialises the notification service and starts a routine that waits for the
 * permission answer. On a grant, each row gets its channel registered, its next local fire time
 * worked out and its notification handled according to the status the service reports for its id.
 */
#include "services/NotificationMgr.h"

#include <ctime>

#include "framework/CSVSerializer.h"
#include "framework/UltilsFuntion.h"
#include "platform/core/Log.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/SdkClock.h"
#include "services/ServicesLink.h"

namespace VexaFramework {

// The order matters: the rows must be loaded before the routine starts, because with permission
// already settled it skips its waiting loop and goes straight to scheduling.
NotificationMgr::NotificationMgr(GameMgr* owner) : gameMgr(owner) {
    LoadContentNotify();
    InitNotify();
    ServicesLink::StartRoutine(RequestNotificationAndroidPermission());
}

NotificationMgr::~NotificationMgr() = default;

void NotificationMgr::LoadContentNotify() {
    std::string text = UltilsFuntion::LoadTextFile("dataNotification");
    try {
        // emplace keeps the first row of a type, so a duplicate row, or a second load of the same
        // table, does not replace it.
        for (auto& row : CSVSerializer::Deserialize<ContentNotification>(text)) dictNotifies.emplace(row.type, row);
    } catch (const CSVSerializer::Error& e) {
        Platform::Log::Error(std::string("dataNotification unreadable: ") + e.what());
        // An unreadable table leaves no rows at all, not even earlier ones, so SendAllNotification
        // then does nothing.
        dictNotifies.clear();
    }
    Platform::Log::Info("Notifications: " + std::to_string(dictNotifies.size()));
    if (auto it = dictNotifies.find(NotificationType::NotiDaily1); it != dictNotifies.end())
        Platform::Log::Info("NotiDaily1: " + it->second.title + " at " + std::to_string(it->second.timeHours) + ":" +
                            std::to_string(it->second.timeMinutes) + ":" + std::to_string(it->second.timeSeconds));
}

void NotificationMgr::InitNotify() { Platform::Sdk::Notifications().Initialize(); }

Platform::Routine NotificationMgr::RequestNotificationAndroidPermission() {
    Platform::LifetimeToken::Watcher alive = lifetime_.watch();
    Platform::Sdk::Notifications().RequestPermission();
    while (Platform::Sdk::Notifications().permission() == Platform::NotificationPermission::NotDetermined) {
        co_await Platform::NextFrame();
        // The manager may be destroyed while the routine is suspended. The watcher is a local of
        // the routine, so it can still be tested before any member is touched.
        if (alive.expired()) co_return;
    }
    if (alive.expired()) co_return;
    if (Platform::Sdk::Notifications().permission() == Platform::NotificationPermission::Granted) SendAllNotification();
}

void NotificationMgr::SendAllNotification() {
    for (const auto& [type, row] : dictNotifies) SendAndroidNotification(type);
}

void NotificationMgr::RegisterAndroidNotificationChanel(NotificationType type) {
    // at() throws for a type without a row; SendAndroidNotification looks the row up before
    // calling here.
    const ContentNotification& row = dictNotifies.at(type);
    Platform::NotificationChannel c;
    c.id = row.idChannel;
    c.name = row.chanelName;
    c.description = row.chanelDescription;
    c.importance = Platform::NotificationImportance::Default;
    c.canBypassDnd = true;
    c.canShowBadge = true;
    c.enableLights = false;
    c.enableVibration = true;
    c.lockScreenVisibility = Platform::LockScreenVisibility::Public;
    Platform::Sdk::Notifications().RegisterChannel(c);
}

double NotificationMgr::NextFireTime(double now, int hours, int minutes, int seconds) {
    std::time_t t = static_cast<std::time_t>(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The whole time of day decides, so a reminder earlier in the current hour goes to tomorrow.
    long rowOfDay = long(hours) * 3600 + long(minutes) * 60 + seconds;
    long nowOfDay = long(local.tm_hour) * 3600 + long(local.tm_min) * 60 + local.tm_sec;
    // At 10:30:00 a row for 10:15:00 compares 36900 with 37800 and moves to tomorrow; an equal
    // time moves too. Day 32 of January is valid here, since mktime normalises it to 1 February.
    if (rowOfDay <= nowOfDay) local.tm_mday += 1;
    local.tm_hour = hours;
    local.tm_min = minutes;
    local.tm_sec = seconds;
    local.tm_isdst = -1;  // let the calendar say whether that day is in summer time
    return static_cast<double>(std::mktime(&local));
}

void NotificationMgr::SendAndroidNotification(NotificationType notifyType) {
    auto it = dictNotifies.find(notifyType);
    if (it == dictNotifies.end()) return;
    const ContentNotification& row = it->second;
    RegisterAndroidNotificationChanel(notifyType);
    Platform::LocalNotification n;
    n.id = row.id;
    n.channelId = row.idChannel;
    n.title = row.title;
    n.text = row.content;
    n.fireTime = NextFireTime(Platform::SdkClock::EpochNow(), row.timeHours, row.timeMinutes, row.timeSeconds);
    // The table gives hours and the service takes seconds: 24 becomes 86400.
    n.repeatInterval = double(row.intervalTime) * 3600.0;
    // An empty icon cell leaves the notification's own default in place.
    if (!row.smallIcon.empty()) n.smallIcon = row.smallIcon;
    if (!row.largeIcon.empty()) n.largeIcon = row.largeIcon;
    Platform::NotificationService& centre = Platform::Sdk::Notifications();
    switch (centre.Status(row.id)) {
        case Platform::NotificationStatus::Unknown:
        case Platform::NotificationStatus::Scheduled:
            centre.Schedule(n);
            break;  // sends or updates in place
        case Platform::NotificationStatus::Delivered:
            centre.Cancel(row.id);
            break;
    }
}

}  // namespace VexaFramework
