#include <gtest/gtest.h>

#include "platform/sdk/DesktopNotifications.h"
#include "tests/platform/sdk/SdkFixture.h"

using namespace Platform;

namespace {

class NotificationsTest : public Testing::SdkFixture {
protected:
    std::unique_ptr<DesktopNotifications> Start() {
        auto n = std::make_unique<DesktopNotifications>();
        n->SetNotifier([this](const LocalNotification& x) { shown.push_back(x.id); });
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
        n->Schedule({1, "daily", "Come back", "Your ragdolls miss you", epoch + 60, 0});
        n->Schedule({2, "daily", "Cancelled", "", epoch + 30, 0});
        n->Cancel(2);
        n->Tick();
        EXPECT_TRUE(shown.empty());
    }
    auto n = Start();  // a new run reads the file
    EXPECT_EQ(n->Status(1), NotificationStatus::Scheduled);
    EXPECT_EQ(n->Status(2), NotificationStatus::Unknown);
    epoch += 61;
    n->Tick();
    n->Tick();
    EXPECT_EQ(shown, std::vector<int>{1});
    EXPECT_EQ(n->Status(1), NotificationStatus::Delivered);
    auto again = Start();  // fired ones are gone from the file too
    again->Tick();
    EXPECT_EQ(shown, std::vector<int>{1});
    EXPECT_EQ(again->Status(1), NotificationStatus::Unknown);
}

TEST_F(NotificationsTest, RepeatsMoveOnAndTimesMissedWhileClosedAreSkipped) {
    {
        auto n = Start();
        n->Schedule({5, "daily", "Daily", "x", epoch + 10, 100});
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
    n->Tick();
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(n->Status(5), NotificationStatus::Scheduled);
    epoch += 100;
    n->Tick();
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(NotificationsTest, ACorruptFileIsIgnored) {
    WriteFile("notifications.json", R"([{"id": "x", "fireTime": "soon"}, 7, {"id": 3, "fireTime": 1e999}])");
    auto n = Start();
    n->Schedule({4, "c", "ok", "", epoch + 1, 0});
    epoch += 2;
    n->Tick();
    EXPECT_EQ(shown, std::vector<int>{4});
}

}  // namespace
