/*
 * Schedules notifications with DesktopNotifications and moves the fixture's calendar clock by hand
 * to see which of them fire on Tick. Start builds a new service over the same data folder, so
 * calling it again plays the part of a restart that reads back what the earlier instance saved.
 * The ids that fire collect in one list shared by all instances of a test, which exposes a
 * notification shown twice across restarts. Other tests put a hand-written file in place before
 * Start, or swap the process launcher to inspect the notify-send arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/sdk/DesktopNotifications.h"
#include "platform/sdk/SdkFiles.h"
#include "tests/platform/sdk/SdkFixture.h"

using namespace Platform;

namespace {

class NotificationsTest : public Testing::SdkFixture {
protected:
    // The notifier captures the fixture, so the returned service must not tick after the test has
    // ended.
    std::unique_ptr<DesktopNotifications> Start() {
        auto n = std::make_unique<DesktopNotifications>();
        n->SetNotifier([this](const LocalNotification& x, const NotificationChannel&) { shown.push_back(x.id); });
        n->Initialize();
        n->RequestPermission();
        return n;
    }
    std::vector<int> shown;
};

TEST_F(NotificationsTest, SurvivesRestartAndFiresOnce) {
    {
        auto n = Start();
        EXPECT_EQ(n->permission(), NotificationPermission::Granted);
        // The fire time is absolute, here 60 s after the fixture's clock, and the repeat of 0
        // means that it fires once.
        n->Schedule({1, "daily", "Come back", "Your ragdolls miss you", epoch + 60, 0, "", ""});
        n->Schedule({2, "daily", "Cancelled", "", epoch + 30, 0, "", ""});
        n->Cancel(2);
        n->Tick();
        EXPECT_TRUE(shown.empty());
    }
    auto n = Start();  // a new run reads the file
    EXPECT_EQ(n->Status(1), NotificationStatus::Scheduled);
    // The cancelled entry has left the file as well, so the new instance does not know its id.
    EXPECT_EQ(n->Status(2), NotificationStatus::Unknown);
    epoch += 61;
    n->Tick();
    // A second tick at the same time must not show the notification again.
    n->Tick();
    EXPECT_EQ(shown, std::vector<int>{1});
    EXPECT_EQ(n->Status(1), NotificationStatus::Delivered);
    // The Delivered state lives only in the instance that fired it: n still reports it, while this
    // one, built from the file, answers Unknown.
    auto again = Start();  // fired ones are gone from the file too
    again->Tick();
    EXPECT_EQ(shown, std::vector<int>{1});
    EXPECT_EQ(again->Status(1), NotificationStatus::Unknown);
}

TEST_F(NotificationsTest, RepeatsMoveOnAndTimesMissedWhileClosedAreSkipped) {
    {
        auto n = Start();
        // First due after 10 s, then every 100 s. In offsets from the start it fires at 10 and at
        // 110, once each although the first time is ticked twice.
        n->Schedule({5, "daily", "Daily", "x", epoch + 10, 100, "", ""});
        epoch += 10;
        n->Tick();
        n->Tick();
        EXPECT_EQ(shown, std::vector<int>{5});
        epoch += 100;
        n->Tick();
        EXPECT_EQ(shown, (std::vector<int>{5, 5}));
    }
    epoch += 1000;  // closed for ten repeats
    auto n = Start();
    // The clock stands at offset 1110, so the ten times from 210 to 1110 have gone by, the last
    // one due at this very moment. None of them is shown late. The entry stays scheduled and fires
    // next at 1210, after the 100 s added below.
    n->Tick();
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(n->Status(5), NotificationStatus::Scheduled);
    epoch += 100;
    n->Tick();
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(NotificationsTest, ACorruptFileIsIgnored) {
    // The entries are bad in different ways: an id and a time of the wrong type, an element that
    // is no object, and a number too large for a double. Starting must survive them all and leave
    // a service that can still schedule and fire.
    WriteFile("notifications.json", R"([{"id": "x", "fireTime": "soon"}, 7, {"id": 3, "fireTime": 1e999}])");
    auto n = Start();
    n->Schedule({4, "c", "ok", "", epoch + 1, 0, "", ""});
    epoch += 2;
    n->Tick();
    EXPECT_EQ(shown, std::vector<int>{4});
}

TEST_F(NotificationsTest, IconsAndChannelSettingsSurviveARestart) {
    NotificationChannel channel{"daily",
                                "Daily reminders",
                                "Come back",
                                NotificationImportance::High,
                                true,
                                false,
                                true,
                                false,
                                LockScreenVisibility::Secret,
                                "reminders"};
    {
        auto n = Start();
        n->RegisterChannel(channel);
        LocalNotification note{7, "daily", "Title", "Text", epoch + 60, 0, "", ""};
        note.smallIcon = "ic_small";
        note.largeIcon = "ic_large";
        n->Schedule(note);
    }
    // The channel is not registered again here, so both the lookup and the channel passed to the
    // notifier must come from the file.
    auto n = Start();
    ASSERT_TRUE(n->FindChannel("daily"));
    EXPECT_EQ(*n->FindChannel("daily"), channel);
    std::vector<LocalNotification> fired;
    std::vector<NotificationChannel> on;
    // Replaces the notifier set by Start, which keeps only ids, to capture the whole notification
    // and its channel.
    n->SetNotifier([&](const LocalNotification& x, const NotificationChannel& c) {
        fired.push_back(x);
        on.push_back(c);
    });
    epoch += 61;
    n->Tick();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].smallIcon, "ic_small");
    EXPECT_EQ(fired[0].largeIcon, "ic_large");
    EXPECT_EQ(on[0], channel);
}

TEST_F(NotificationsTest, NotifySendGetsTheIconAndTheUrgencyAsArguments) {
    std::filesystem::create_directories(folder + "/icons");
    WriteFile("icons/ic_small.png", "png");
    DesktopNotifications::SetIconFolder(folder + "/icons");
    std::vector<std::vector<std::string>> started;
    // Stands in for starting a process: it records the arguments and reports success, so no real
    // notification appears.
    DesktopNotifications::SetLauncher([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    // The text looks like an option on purpose, to show that it arrives unchanged as the last
    // argument.
    LocalNotification n{1, "daily", "Hi", "--not-an-option", 0, 0, "", ""};
    struct Case {
        const char* small;
        const char* large;
        NotificationImportance importance;
        const char* urgency;
        bool icon;
    } cases[] = {
        {"ic_small", "", NotificationImportance::Default, "--urgency=normal", true},
        {"", "ic_small", NotificationImportance::High, "--urgency=critical", true},  // the large one stands in
        {"missing", "", NotificationImportance::Low, "--urgency=low", false},
        {"../icons/ic_small", "", NotificationImportance::Min, "--urgency=low", false},  // names only, no paths
    };
    for (const Case& c : cases) {
        n.smallIcon = c.small;
        n.largeIcon = c.large;
        NotificationChannel ch;
        ch.importance = c.importance;
        started.clear();
        DesktopNotifications::NotifySend(n, ch);
        ASSERT_EQ(started.size(), 1u);
        const auto& argv = started[0];
        EXPECT_EQ(argv[0], "notify-send");
        EXPECT_NE(std::find(argv.begin(), argv.end(), c.urgency), argv.end()) << c.small;
        bool hasIcon = std::find(argv.begin(), argv.end(), "--icon=" + folder + "/icons/ic_small.png") != argv.end();
        EXPECT_EQ(hasIcon, c.icon) << c.small << "/" << c.large;
        // The texts come after "--", so they are never read as options.
        ASSERT_GE(argv.size(), 3u);
        // The arguments end with the marker, the title and the text, which puts the marker third
        // from the end.
        EXPECT_EQ(argv[argv.size() - 3], "--");
        EXPECT_EQ(argv.back(), "--not-an-option");
    }
    // The launcher and the icon folder are static and would carry over into later tests.
    DesktopNotifications::SetLauncher(nullptr);
    DesktopNotifications::SetIconFolder("");
}

TEST_F(NotificationsTest, FastRepeatsAreFlooredAndUnchangedSchedulesWriteNothing) {
    auto n = Start();
    // The repeat of 0.001 s is accepted but raised to a minute. Without that floor the four
    // seconds after the first firing would hold thousands of due times.
    n->Schedule({9, "c", "Often", "", epoch + 1, 0.001, "", ""});
    int saves = n->saves();
    n->Schedule({9, "c", "Often", "", epoch + 1, 0.001, "", ""});  // the same again, as at every launch
    EXPECT_EQ(n->saves(), saves);
    // 300 frames over five seconds: the first time fires, then the floor of a minute holds.
    for (int frame = 0; frame < 300; ++frame) {
        epoch += 5.0 / 300;
        n->Tick();
    }
    EXPECT_EQ(shown, std::vector<int>{9});
    // Only the single firing wrote the file; the other 299 ticks saved nothing.
    EXPECT_EQ(n->saves(), saves + 1);
    // The clock is now 65 s past the start and the floored repeat was due at 61 s, so exactly one
    // more is shown.
    epoch += 60;
    n->Tick();
    EXPECT_EQ(shown, (std::vector<int>{9, 9}));
}

TEST_F(NotificationsTest, IdsOutOfIntRangeAreRefused) {
    WriteFile("notifications.json",
              R"({"notifications": [{"id": 1e300, "fireTime": 1}, {"id": 4294967296, "fireTime": 1},
                                    {"id": -1.5, "fireTime": 1}, {"id": 12, "fireTime": 1e12, "repeat": 1e-9}]})");
    // The counter must exist before Start, as the warnings come while the file is read. Three ids
    // are refused: 1e300, 4294967296 (2^32, which would wrap to 0 in 32 bits) and the fraction
    // -1.5. The entry with id 12 is kept despite its tiny repeat, and its far-off time leaves it
    // pending.
    Platform::LogCounter log;
    auto n = Start();
    EXPECT_EQ(log.warnings(), 3u);
    EXPECT_EQ(n->Status(12), NotificationStatus::Scheduled);
}

}  // namespace
