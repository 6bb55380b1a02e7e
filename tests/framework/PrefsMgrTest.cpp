/*
 * Checks the typed preference layer over a real file: defaults, key texts, adding, pending coins,
 * change hooks and the daily refresh. PrefsMgr is static and is handed a raw pointer to the store,
 * so the fixture attaches the store before use and detaches it before destroying it. The hooks
 * append short strings to one list, which lets a test compare both which hooks ran and in what
 * order.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <limits>

#include "framework/PrefsMgr.h"
#include "framework/TimeMgr.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SecureStore.h"

using namespace VexaFramework;

namespace {

class PrefsMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the tokens these tests write in memory, out of the machine's real secret storage.
        Platform::SecureStore::SetBackend(Platform::SecureStore::Backend::MemoryOnly);
        // Process id plus test name gives each test its own file, so parallel runs do not share
        // state. A file left under the same name is removed before the store opens it.
        file = std::filesystem::temp_directory_path() /
               ("prefs-" + std::to_string(::getpid()) + "-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");
        std::filesystem::remove(file);
        store = std::make_unique<Platform::Preferences>(file);
        PrefsMgr::SetStore(store.get());
        PrefsMgr::hooks() = {};
        // These lambdas capture the fixture, so they must not outlive it; TearDown resets the
        // hooks for that reason.
        PrefsMgr::hooks().onCoinChange = [this](int c) { events.push_back("coin " + std::to_string(c)); };
        PrefsMgr::hooks().onLoginChange = [this](bool v) { events.push_back(std::string("login ") + (v ? "1" : "0")); };
        PrefsMgr::hooks().onClickNewItem = [this](ObjectID id) { events.push_back("new " + EnumName(id)); };
        PrefsMgr::hooks().sendPendingCoins = [this](int c) { events.push_back("send " + std::to_string(c)); };
    }
    void TearDown() override {
        // Order matters: PrefsMgr lets go of the store before it is destroyed, and the file is
        // deleted last, when nothing holds it any more.
        PrefsMgr::SetStore(nullptr);
        PrefsMgr::hooks() = {};
        TimeMgr::clockOverride = nullptr;
        store.reset();
        std::filesystem::remove(file);
    }
    std::filesystem::path file;
    std::unique_ptr<Platform::Preferences> store;
    std::vector<std::string> events;
};

TEST_F(PrefsMgrTest, DefaultsOnAnEmptyStore) {
    EXPECT_EQ(PrefsMgr::Coin(), 0);
    EXPECT_EQ(PrefsMgr::CountFreeWatchAdsCoin(), 5);
    EXPECT_FALSE(PrefsMgr::IsHasLogin());
    EXPECT_EQ(PrefsMgr::AccessToken(), "");
    EXPECT_EQ(PrefsMgr::PlayerName(), "");
    EXPECT_EQ(PrefsMgr::Email(), "");
    EXPECT_FLOAT_EQ(PrefsMgr::TotalTimePlay(), 0.0f);
    EXPECT_TRUE(PrefsMgr::GetValue<bool>(PrefKeyDeclare::FirstPlay));
    for (int i = 0; i < EnumCount<ObjectID>(); ++i) EXPECT_TRUE(PrefsMgr::IsNewItem(static_cast<ObjectID>(i)));
    // A date that was never stored reads as value 0 rather than failing.
    for (auto key : {PrefKeyDeclare::DailyReward, PrefKeyDeclare::FreeGoldWathReward, PrefKeyDeclare::DailyRefresh})
        EXPECT_EQ(PrefsMgr::GetValue<PrefDate>(key).value, 0);
    // The coin key and the first declared key share a number but not a row.
    EXPECT_EQ(PrefsMgr::KeyText(CurrencyType::Coin), "gold");
    EXPECT_EQ(PrefsMgr::KeyText(PrefKeyDeclare::FirstPlay), "firstplay");
}

TEST_F(PrefsMgrTest, KeyTextsFlagsAndAdding) {
    // The key is "showtut" followed by the enumeration name, and the flag is kept as the integer
    // 1.
    PrefsMgr::ShowTutDone(TutorialType::DropItem);
    EXPECT_EQ(store->GetInt("showtutDropItem", -1), 1);
    EXPECT_TRUE(PrefsMgr::IsShowTutType(TutorialType::DropItem));
    EXPECT_FALSE(PrefsMgr::IsShowTutType(TutorialType::UsePower));
    // A stored 2 reads as false, so a flag is not simply any non-zero number.
    store->SetInt("rated", 2);
    EXPECT_FALSE(PrefsMgr::IsRateGame());
    PrefsMgr::AddValue<int>(PrefKeyDeclare::SessionPlay, 1);
    EXPECT_EQ(store->GetInt("sessionPlay", -1), 1);
    // Adding has no meaning for flags and texts and is ignored: the stored 2 stays, and no
    // PlayerName key is created.
    PrefsMgr::AddValue<bool>(PrefKeyDeclare::RateGame, true);
    PrefsMgr::AddValue<std::string>(PrefKeyDeclare::PlayerName, "x");
    EXPECT_EQ(store->GetInt("rated", -1), 2);
    EXPECT_FALSE(store->HasKey("PlayerName"));
    PrefsMgr::AddValue<float>(PrefKeyDeclare::TotalTimePlay, 2.5f);
    EXPECT_FLOAT_EQ(PrefsMgr::TotalTimePlay(), 2.5f);
    // A date loses its fraction of a second: whole seconds are all that is kept.
    auto t = Platform::Invariant::MakeDate(2026, 12, 27, 9, 5, 7);
    // Stored as month/day/year text. Day 27 cannot be taken for a month, so a swapped order would
    // show here.
    PrefsMgr::SetValue<PrefDate>(PrefKeyDeclare::DailyRefresh, {t});
    EXPECT_EQ(store->GetString("DailyRefresh"), "12/27/2026 09:05:07");
    EXPECT_EQ(PrefsMgr::GetValue<PrefDate>(PrefKeyDeclare::DailyRefresh).value, t);
}

// A counter stored at a limit (a hostile or very old file) stays there instead of overflowing.
TEST_F(PrefsMgrTest, CountersSaturate) {
    struct Case {
        int stored, add, expected;
    } cases[] = {{INT32_MAX, 1, INT32_MAX}, {INT32_MAX - 1, 5, INT32_MAX}, {INT32_MIN, -1, INT32_MIN}, {41, 1, 42}};
    // INT32_MAX - 1 plus 5 stops at INT32_MAX and INT32_MIN minus 1 stays put, while 41 + 1 gives
    // the plain sum 42.
    for (auto& c : cases) {
        store->SetInt("sessionPlay", c.stored);
        PrefsMgr::AddValue<int>(PrefKeyDeclare::SessionPlay, c.add);
        EXPECT_EQ(PrefsMgr::GetValue<int>(PrefKeyDeclare::SessionPlay), c.expected) << c.stored << " + " << c.add;
    }
    // The plain float sum would be infinity; it is held at the largest finite value.
    PrefsMgr::TotalTimePlay(std::numeric_limits<float>::max());
    PrefsMgr::AddValue<float>(PrefKeyDeclare::TotalTimePlay, std::numeric_limits<float>::max());
    EXPECT_EQ(PrefsMgr::TotalTimePlay(), std::numeric_limits<float>::max());
}

// Logging in keeps the pending coins until something takes them to send; a sending that fails
// at once puts them back and they stay.
TEST_F(PrefsMgrTest, PendingCoinsWaitForASender) {
    PrefsMgr::hooks().sendPendingCoins = nullptr;
    PrefsMgr::CoinTemp(5);
    PrefsMgr::IsHasLogin(true);
    EXPECT_EQ(PrefsMgr::CoinTemp(), 5);
    // Stands in for a sending that fails at once. The pending count must be zeroed before the hook
    // runs: 0 + 5 gives 5 again. Zeroing afterwards would lose the coins, and not zeroing at all
    // would leave 10.
    PrefsMgr::hooks().sendPendingCoins = [](int c) { PrefsMgr::CoinTemp(PrefsMgr::CoinTemp() + c); };
    PrefsMgr::IsHasLogin(true);
    EXPECT_EQ(PrefsMgr::CoinTemp(), 5);
}

TEST_F(PrefsMgrTest, EventsOfCoinsLoginAndNewItems) {
    // Setting the value it already has still notifies, so listeners cannot assume that the number
    // changed.
    PrefsMgr::Coin(0);
    EXPECT_EQ(events, (std::vector<std::string>{"coin 0"}));
    events.clear();
    PrefsMgr::IsHasLogin(true);
    // Listeners hear of the login before the pending coins are sent, and the sender is called even
    // with 0 pending.
    EXPECT_EQ(events, (std::vector<std::string>{"login 1", "send 0"}));
    events.clear();
    PrefsMgr::CoinTemp(4);
    PrefsMgr::Coin(30);
    PrefsMgr::AccessToken("secret-a");
    PrefsMgr::RefreshToken("secret-r");
    // Saving first puts everything meant for the file on disk, so the search proves that neither
    // token is written there in plain text, although both still read back.
    ASSERT_TRUE(store->Save());
    std::string saved;
    ASSERT_TRUE(Platform::FileStore::ReadText(file, saved));
    EXPECT_EQ(saved.find("secret"), std::string::npos);
    EXPECT_EQ(PrefsMgr::AccessToken(), "secret-a");
    events.clear();
    // Logging out also wipes the account's data: coins go from 30 to 0 with a notification after
    // the login one, and the 4 pending coins and both tokens are cleared.
    PrefsMgr::IsHasLogin(false);
    EXPECT_EQ(events, (std::vector<std::string>{"login 0", "coin 0"}));
    EXPECT_EQ(PrefsMgr::CoinTemp(), 0);
    EXPECT_EQ(PrefsMgr::AccessToken(), "");
    EXPECT_EQ(PrefsMgr::RefreshToken(), "");
    events.clear();
    PrefsMgr::ClickNewItem(ObjectID::Knife);
    // The first click stores 0 for the item, so the second finds it no longer new and raises no
    // event.
    PrefsMgr::ClickNewItem(ObjectID::Knife);
    EXPECT_EQ(events, (std::vector<std::string>{"new Knife"}));
    EXPECT_EQ(store->GetInt("newitem_Knife", -1), 0);
}

// At namespace scope so that the clock lambda can read it without a capture.
Platform::Invariant::DateTime fakeNow = 0;

TEST_F(PrefsMgrTest, DailyRefreshAcrossADayChange) {
    TimeMgr::clockOverride = [] { return fakeNow; };
    PrefsMgr::CountFreeWatchAdsCoin(1);
    fakeNow = Platform::Invariant::MakeDate(2026, 3, 4, 23, 59);
    EXPECT_TRUE(TimeMgr::ApplyDailyRefresh());  // fresh install: minimum date stored
    EXPECT_EQ(PrefsMgr::CountFreeWatchAdsCoin(), 5);
    EXPECT_EQ(PrefsMgr::GetValue<PrefDate>(PrefKeyDeclare::DailyRefresh).value, fakeNow);
    PrefsMgr::CountFreeWatchAdsCoin(2);
    // 40 seconds later on the same date: no refresh, and the count of 2 is left alone.
    fakeNow = Platform::Invariant::MakeDate(2026, 3, 4, 23, 59, 40);
    EXPECT_FALSE(TimeMgr::ApplyDailyRefresh());
    EXPECT_EQ(PrefsMgr::CountFreeWatchAdsCoin(), 2);
    fakeNow = Platform::Invariant::MakeDate(2026, 3, 5, 0, 1);
    // Asking does not use up the refresh: the apply that follows still returns true and puts the
    // count back to 5.
    EXPECT_TRUE(TimeMgr::IsDailyRefresh());
    EXPECT_TRUE(TimeMgr::ApplyDailyRefresh());
    EXPECT_EQ(PrefsMgr::CountFreeWatchAdsCoin(), 5);
}

}  // namespace
