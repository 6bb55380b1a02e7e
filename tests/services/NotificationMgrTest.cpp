/*
 * Tests how NotificationMgr turns its table of daily reminders into scheduled notifications. The
 * manager asks for permission when constructed, then a routine that runs with the engine's steps
 * waits for the answer and schedules, updates or cancels each row. A fake centre supplies the
 * answer and the statuses and records the calls in lists owned by the fixture. The fake must
 * therefore be installed before a manager is made, and a test must step the engine after changing
 * the answer. The last test calls the time calculation directly.
 */
#include <gtest/gtest.h>

#include "services/NotificationMgr.h"
#include "tests/services/ServicesFixture.h"

using namespace VexaFramework;
using Platform::NotificationPermission;
using Platform::NotificationStatus;

namespace {

/// A notification centre whose permission answer and statuses the test decides.
struct FakeCentre : Platform::NotificationService {
    // NotDetermined stands for a question the player has not answered yet; the manager keeps
    // waiting while it lasts.
    NotificationPermission answer = NotificationPermission::NotDetermined;
    bool asked = false;
    std::map<int, NotificationStatus> statuses;
    // These three lists belong to the fixture, so the records can be read without going through
    // the centre.
    std::vector<Platform::LocalNotification>* scheduled;
    std::vector<int>* cancelled;
    std::vector<Platform::NotificationChannel>* channels;
    FakeCentre(std::vector<Platform::LocalNotification>* s, std::vector<int>* c,
               std::vector<Platform::NotificationChannel>* ch)
        : scheduled(s), cancelled(c), channels(ch) {}
    void Initialize() override {}
    void RequestPermission() override { asked = true; }
    NotificationPermission permission() const override { return answer; }
    void RegisterChannel(const Platform::NotificationChannel& c) override { channels->push_back(c); }
    void Schedule(const Platform::LocalNotification& n) override { scheduled->push_back(n); }
    void Cancel(int id) override { cancelled->push_back(id); }
    // An id the test has not set is Unknown, which the manager treats as not scheduled yet.
    NotificationStatus Status(int id) const override {
        auto it = statuses.find(id);
        return it == statuses.end() ? NotificationStatus::Unknown : it->second;
    }
};

class NotificationMgrTest : public Testing::ServicesFixture {
protected:
    // The base SetUp resets Sdk, so the fake has to be installed after it or it would be thrown
    // away.
    void SetUp() override {
        ServicesFixture::SetUp();
        auto c = std::make_unique<FakeCentre>(&scheduled, &cancelled, &channels);
        centre = c.get();
        Platform::Sdk::SetNotifications(std::move(c));
    }
    // Seconds since the epoch for a time of day, where day 0 is the fixture's date. The base is
    // midnight UTC: At(0, 10, 15, 0) adds 36000 + 900 and gives 1767003300, the fixture's fixed
    // clock. The fixture also sets the time zone to UTC, so local and UTC hours agree.
    double At(int day, int h, int m, int s) const { return 1'766'966'400.0 + day * 86400.0 + h * 3600 + m * 60 + s; }

    // Borrowed: Sdk owns the centre, and the pointer is of no use once Sdk is reset.
    FakeCentre* centre = nullptr;
    std::vector<Platform::LocalNotification> scheduled;
    std::vector<int> cancelled;
    std::vector<Platform::NotificationChannel> channels;
};

TEST_F(NotificationMgrTest, TheTableIsScheduledOnceThePlayerAllowsIt) {
    NotificationMgr mgr(nullptr);
    ASSERT_EQ(mgr.dictNotifies.size(), 3u);
    // The constructor asks by itself; no step has run yet.
    EXPECT_TRUE(centre->asked);
    Step(5);  // the answer is pending: nothing yet
    EXPECT_TRUE(scheduled.empty());
    centre->answer = NotificationPermission::Granted;
    Step(2);
    ASSERT_EQ(scheduled.size(), 3u);
    // Launch at 10:15 today: 9:30 has passed (tomorrow), 12:00 and 19:00 are still ahead.
    const auto& first = mgr.dictNotifies.at(NotificationType::NotiDaily1);
    EXPECT_EQ(scheduled[0].id, first.id);
    EXPECT_EQ(scheduled[0].title, first.title);
    EXPECT_EQ(scheduled[0].text, first.content);
    EXPECT_EQ(scheduled[0].channelId, first.idChannel);
    EXPECT_DOUBLE_EQ(scheduled[0].fireTime, At(1, 9, 30, 0));
    // 86400 seconds, so each reminder comes back daily at the same time.
    EXPECT_DOUBLE_EQ(scheduled[0].repeatInterval, 24 * 3600.0);
    EXPECT_DOUBLE_EQ(scheduled[1].fireTime, At(0, 12, 0, 0));
    EXPECT_DOUBLE_EQ(scheduled[2].fireTime, At(0, 19, 0, 0));
    ASSERT_EQ(channels.size(), 3u);
    // The channel as the table names it, with the fixed settings of every reminder channel.
    Platform::NotificationChannel want;
    want.id = first.idChannel;
    want.name = first.chanelName;
    want.description = first.chanelDescription;
    want.importance = Platform::NotificationImportance::Default;
    want.canBypassDnd = true;
    want.canShowBadge = true;
    want.enableLights = false;
    want.enableVibration = true;
    want.lockScreenVisibility = Platform::LockScreenVisibility::Public;
    EXPECT_EQ(channels[0], want);
    EXPECT_EQ(scheduled[0].smallIcon, first.smallIcon);
    EXPECT_EQ(scheduled[0].largeIcon, first.largeIcon);
    // Permission is still granted, so a routine that kept running would schedule the rows again.
    Step(5);
    EXPECT_EQ(scheduled.size(), 3u);  // the routine ended
}

TEST_F(NotificationMgrTest, DeniedPermissionSchedulesNothing) {
    NotificationMgr mgr(nullptr);
    centre->answer = NotificationPermission::Denied;
    // One step more than the granted case needs, so an empty list is not just a matter of too
    // little time.
    Step(3);
    EXPECT_TRUE(scheduled.empty());
}

TEST_F(NotificationMgrTest, ScheduledOnesAreUpdatedInPlaceAndDeliveredOnesCancelled) {
    NotificationMgr mgr(nullptr);
    int id1 = mgr.dictNotifies.at(NotificationType::NotiDaily1).id;
    int id2 = mgr.dictNotifies.at(NotificationType::NotiDaily2).id;
    // The third row keeps the Unknown status and is scheduled as in the first test.
    centre->statuses[id1] = NotificationStatus::Scheduled;
    centre->statuses[id2] = NotificationStatus::Delivered;
    centre->answer = NotificationPermission::Granted;
    Step(2);
    // Two calls for three rows: the delivered one is cancelled and not scheduled again.
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].id, id1);  // same id: replaced, not duplicated
    EXPECT_EQ(cancelled, std::vector<int>{id2});
}

TEST_F(NotificationMgrTest, AReminderIsNeverScheduledInThePast) {
    struct Case {
        int nowH, nowM, rowH, rowM, rowS;
        // 0 expects the reminder today, 1 expects it tomorrow.
        int day;
    } cases[] = {
        {10, 15, 9, 0, 0, 1},    // an earlier hour: tomorrow
        {10, 15, 10, 0, 0, 1},   // earlier in the same hour: tomorrow as well
        {10, 15, 10, 15, 0, 1},  // this very second is not ahead
        {10, 15, 10, 15, 1, 0}, {8, 0, 9, 30, 0, 0}, {23, 59, 0, 0, 0, 1},
    };
    // The last row crosses midnight: at 23:59:00 a reminder for 0:00:00 falls on day 1, just 60
    // seconds later. The row for 10:15:01 is one second ahead and stays on day 0.
    for (const Case& c : cases) {
        double now = At(0, c.nowH, c.nowM, 0);
        double fire = NotificationMgr::NextFireTime(now, c.rowH, c.rowM, c.rowS);
        EXPECT_DOUBLE_EQ(fire, At(c.day, c.rowH, c.rowM, c.rowS))
            << c.nowH << ":" << c.nowM << " row " << c.rowH << ":" << c.rowM;
        // Strictly later: a time equal to now has to move to the next day.
        EXPECT_GT(fire, now);
    }
}

}  // namespace
