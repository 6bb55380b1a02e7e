/*
 * Tests the event type by itself, then the game manager's events and timers in a booted game. The
 * first group pins down what happens when handlers change the list during a raise, are removed
 * twice, or throw. The second relies on BootToGameMgr having created GameMgr::instance, and checks
 * that built-in handlers act before later subscribers and that each kind of delay follows its own
 * clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/GameEvent.h"
#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/PrefsMgr.h"
#include "platform/core/Time.h"
#include "platform/routine/Routines.h"
#include "tests/support/GameFixture.h"

using namespace VexaFramework;

namespace {

TEST(GameEventTest, HandlersRemovingThemselvesOrOthersAndAddingDuringARaise) {
    GameEvent<int> ev;
    std::vector<std::string> calls;
    EventToken self, later, added;
    // The handlers capture the tokens by reference, because each token gets its value only after
    // Add returns, before the first Invoke.
    self = ev.Add([&](int v) {
        calls.push_back("self " + std::to_string(v));
        ev.Remove(self);
    });
    ev.Add([&](int) {
        calls.push_back("remover");
        ev.Remove(later);
        // Without this guard, every raise would add one more handler.
        if (!added) added = ev.Add([&](int) { calls.push_back("added"); });
    });
    later = ev.Add([&](int) { calls.push_back("later"); });
    ev.Invoke(1);
    // The removed later handler is not called; the added one waits for the next raise.
    EXPECT_EQ(calls, (std::vector<std::string>{"self 1", "remover"}));
    calls.clear();
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "added"}));
    // Left are the remover and the handler it added; the other two are gone.
    EXPECT_EQ(ev.Count(), 2);
}

TEST(GameEventTest, RaisingWithoutHandlersAndRemovingTwiceDoNothing) {
    GameEvent<> ev;
    ev.Invoke();
    int n = 0;
    EventToken t = ev.Add([&] { ++n; });
    // Removing through t empties t itself, while the copy still refers to a handler that is gone.
    // Both must be harmless to remove again.
    EventToken copy = t;
    ev.Remove(t);
    ev.Remove(copy);  // stale
    ev.Remove(t);     // empty
    ev.Invoke();
    EXPECT_EQ(n, 0);
}

TEST(GameEventTest, AThrowingHandlerDoesNotStopTheOthers) {
    GameEvent<> ev;
    int n = 0;
    ev.Add([] { throw std::runtime_error("boom"); });
    ev.Add([&] { ++n; });
    ev.Invoke();
    EXPECT_EQ(n, 1);
}

class GameEventsTest : public Testing::GameFixture {};

// The default handlers run first: a later subscriber already sees the new state.
TEST_F(GameEventsTest, PauseAndResumeDefaultHandlersRunBeforeSubscribers) {
    ASSERT_TRUE(BootToGameMgr());
    GameMgr& g = *GameMgr::instance;
    bool pausedSeen = false;
    // Starts at a value no time scale here takes, so the 0 expected below proves that the handler
    // ran.
    float scaleSeen = -1;
    g.gameEvents->onPauseGame.Add([&] {
        pausedSeen = g.generalVariables->isPauseGame;
        scaleSeen = Platform::Time::timeScale();
    });
    g.gameEvents->onResumeGame.Add([&] { scaleSeen = Platform::Time::timeScale(); });
    g.gameEvents->onPauseGame.Invoke();
    EXPECT_TRUE(pausedSeen);
    EXPECT_EQ(scaleSeen, 0);
    g.gameEvents->onResumeGame.Invoke();
    EXPECT_FALSE(g.generalVariables->isPauseGame);
    EXPECT_EQ(scaleSeen, 1);
}

TEST_F(GameEventsTest, StoredSettingsRaiseTheirEvents) {
    ASSERT_TRUE(BootToGameMgr());
    GameMgr& g = *GameMgr::instance;
    std::vector<int> coins;
    g.gameEvents->onCoinChange.Add([&](int c) { coins.push_back(c); });
    // Storing the value is enough to raise the event, which carries the new amount.
    PrefsMgr::Coin(40);
    EXPECT_EQ(coins, (std::vector<int>{40}));
}

}  // namespace

namespace {

// The timers of the game manager: wall clock, game clock with a handle, end of frame.
TEST_F(GameEventsTest, TimersRunOnTheirClocks) {
    ASSERT_TRUE(BootToGameMgr());
    GameMgr& g = *GameMgr::instance;
    std::vector<std::string> fired;
    // Stops the game clock, so only delays on the wall clock can finish.
    Platform::Time::SetTimeScale(0);
    g.DelayAction(0.5f, [&] { fired.push_back("wall"); });
    g.DelayActionUseCoroutine(0.5f, [&] { fired.push_back("game"); });
    auto stopped = g.DelayActionUseCoroutine(0.1f, [&] { fired.push_back("stopped"); });
    // Had this not worked, "stopped" would show up before "game" once the clock runs again, as its
    // delay is shorter.
    Platform::Routines::Stop(stopped);
    // An empty end-of-frame callback is accepted, unlike the coroutine delay, which throws on one
    // at the end of this test.
    g.WaitEndOfFrame(nullptr);
    g.WaitEndOfFrame([&] { fired.push_back("end"); });
    Frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"end"}));
    Frames(40);  // paused: only the wall clock moves
    EXPECT_EQ(fired, (std::vector<std::string>{"end", "wall"}));
    Platform::Time::SetTimeScale(1);
    // The frames must cover more than the 0.5 s delay, which counts only from here because no game
    // time passed during the pause.
    Frames(40);
    EXPECT_EQ(fired, (std::vector<std::string>{"end", "wall", "game"}));
    EXPECT_THROW(g.DelayActionUseCoroutine(1, nullptr), std::invalid_argument);
}

}  // namespace
