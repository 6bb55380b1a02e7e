#pragma once
#include <map>
#include <memory>
#include <string>

#include "framework/EnumNames.h"
#include "framework/RecordEnums.h"
#include "platform/assets/Record.h"
#include "platform/core/LifetimeToken.h"
#include "platform/routine/Routine.h"
#include "platform/sdk/NotificationService.h"

#define VEXA_NOTIFICATION_TYPE_LIST(X) X(NotiDaily1) X(NotiDaily2) X(NotiDaily3)

namespace VexaFramework {

class GameMgr;

/// The reminder notifications, one row of "dataNotification" each.
VEXA_DEFINE_ENUM(NotificationType, VEXA_NOTIFICATION_TYPE_LIST)

/// Schedules the app's local reminders from the "dataNotification" table: reads the table,
/// initialises the notification centre and asks for permission when made; once permission is
/// granted every row is scheduled (or updated in place) by its fixed id.
class NotificationMgr {
public:
    /// One row of "dataNotification".
    struct ContentNotification {
        NotificationType type = NotificationType::NotiDaily1;
        std::string idChannel;
        int id = 0;
        std::string chanelName;
        std::string chanelDescription;
        std::string title;
        std::string subtitle;
        std::string content;
        bool isRepeat = false;
        int timeHours = 0;
        int timeMinutes = 0;
        int timeSeconds = 0;
        float intervalTime = 0;
        std::string smallIcon;
        std::string largeIcon;
    };

    explicit NotificationMgr(GameMgr* gameMgr);
    ~NotificationMgr();
    NotificationMgr(const NotificationMgr&) = delete;
    NotificationMgr& operator=(const NotificationMgr&) = delete;

    void LoadContentNotify();
    void InitNotify();
    /// Asks for permission, waits frame by frame for the answer and schedules on a grant.
    Platform::Routine RequestNotificationAndroidPermission();
    void SendAllNotification();
    void SendAndroidNotification(NotificationType notifyType);
    void RegisterAndroidNotificationChanel(NotificationType type);

    /// The next local time at hours:minutes:seconds strictly after now (seconds since 1970):
    /// today when that time of day is still ahead, else tomorrow.
    static double NextFireTime(double now, int hours, int minutes, int seconds);

    GameMgr* gameMgr;
    std::map<NotificationType, ContentNotification> dictNotifies;

private:
    Platform::LifetimeToken lifetime_;
};

}  // namespace VexaFramework

template <>
struct Platform::RecordFields<VexaFramework::NotificationMgr::ContentNotification> {
    using C = VexaFramework::NotificationMgr::ContentNotification;
    static constexpr auto fields = std::tuple{
        Field("type", &C::type),
        Field("idChannel", &C::idChannel),
        Field("id", &C::id),
        Field("chanelName", &C::chanelName),
        Field("chanelDescription", &C::chanelDescription),
        Field("title", &C::title),
        Field("subtitle", &C::subtitle),
        Field("content", &C::content),
        Field("isRepeat", &C::isRepeat),
        Field("timeHours", &C::timeHours),
        Field("timeMinutes", &C::timeMinutes),
        Field("timeSeconds", &C::timeSeconds),
        Field("intervalTime", &C::intervalTime),
        Field("smallIcon", &C::smallIcon),
        Field("largeIcon", &C::largeIcon),
    };
};
