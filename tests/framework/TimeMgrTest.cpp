/*
 * Checks the rule that decides whether a new day has begun: calendar dates are compared, not
 * elapsed hours, and only a later date counts.
 */
#include <gtest/gtest.h>

#include "framework/TimeMgr.h"

using namespace VexaFramework;
using Platform::Invariant;

namespace {

TEST(TimeMgrTest, NewDayRule) {
    struct Case {
        Invariant::DateTime stored, now;
        bool newDay;
        const char* what;
    };
    // Two minutes across midnight make a new day, twelve hours within one date do not. 5 March to
    // 5 April catches a comparison of the day number alone.
    const Case cases[] = {
        {Invariant::MakeDate(2026, 3, 4, 23, 59), Invariant::MakeDate(2026, 3, 5, 0, 1), true, "past midnight"},
        {Invariant::MakeDate(2026, 3, 5, 10), Invariant::MakeDate(2026, 3, 5, 22), false, "same day"},
        {Invariant::MakeDate(2026, 3, 5, 10), Invariant::MakeDate(2026, 4, 5, 10), true, "same day of month"},
        {Invariant::MakeDate(2026, 3, 5, 10), Invariant::MakeDate(2025, 1, 1, 10), false, "clock set back"},
        {Invariant::MakeDate(2026, 3, 5, 10), Invariant::MakeDate(2026, 3, 5, 10), false, "same instant"},
        {Invariant::MakeDate(1, 1, 1), Invariant::MakeDate(2026, 1, 1), true, "fresh install"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeMgr::IsNewDay(c.stored, c.now), c.newDay) << c.what;
    // Starts close to the lowest float, earlier than any time the game can reach.
    EXPECT_LT(TimeMgr::lastTimeShowInter, -3.4e38f);
}

}  // namespace
