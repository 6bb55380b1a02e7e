/*
 * Pins down number and date text that must come out the same whatever locale the process has, and
 * random draws that repeat for a given seed. Text that is refused yields std::nullopt, not an
 * exception or a partial value. The locale is process-wide, so the number test puts "C" back at
 * its end.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "platform/core/Invariant.h"
#include "platform/core/Random.h"

using namespace Platform;

namespace {

TEST(InvariantTest, NumbersIgnoreTheLocale) {
    // A comma-decimal locale when the machine has one; the parser must not care either way.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"1.5", 1.5},
                 {"-2e3", -2000},
                 {" 7 ", 7},
                 {"+3", 3},
                 {"1,5", std::nullopt},
                 {"", std::nullopt},
                 {"abc", std::nullopt},
                 {"1.5x", std::nullopt},
                 {"inf", std::nullopt}};
    for (auto& c : cases) EXPECT_EQ(Invariant::ParseDouble(c.text), c.value) << c.text;
    // One above the largest int32, 2147483647, so it is refused and not wrapped.
    EXPECT_EQ(Invariant::ParseInt32("2147483648"), std::nullopt);
    EXPECT_EQ(Invariant::ParseInt32(" -12 "), -12);
    EXPECT_EQ(Invariant::ParseBool("tRuE"), true);
    EXPECT_EQ(Invariant::ParseBool("yes"), std::nullopt);
    EXPECT_EQ(Invariant::FormatGeneral(3.0), "3");
    EXPECT_EQ(Invariant::FormatGeneral(4.5), "4.5");
    EXPECT_EQ(Invariant::FormatRoundTrip(0.1f), "0.1");
    // Ties go to the even neighbour: 2.5 falls to 2 while 3.5 rises to 4.
    EXPECT_EQ(Invariant::RoundHalfEven(2.5), 2);
    EXPECT_EQ(Invariant::RoundHalfEven(3.5), 4);
    std::setlocale(LC_ALL, "C");
}

TEST(InvariantTest, DatesRoundTrip) {
    auto t = Invariant::MakeDate(2024, 2, 29, 13, 5, 9);
    EXPECT_EQ(Invariant::FormatDate(t), "02/29/2024 13:05:09");
    EXPECT_EQ(Invariant::ParseDate("02/29/2024 13:05:09"), t);
    EXPECT_EQ(Invariant::FormatDate(Invariant::MakeDate(1, 1, 1)), "01/01/0001 00:00:00");
    EXPECT_EQ(Invariant::FormatDate(Invariant::FromUnixSeconds(86400)), "01/02/1970 00:00:00");
    EXPECT_EQ(Invariant::ParseDate("02/29/2023 00:00:00"), std::nullopt);
    EXPECT_EQ(Invariant::ParseDate("13/01/2023 00:00:00"), std::nullopt);
    // 2024 is a leap year, so one day after 29 February is 1 March, with the time of day kept.
    EXPECT_EQ(Invariant::FormatDate(t + Invariant::kSecondsPerDay), "03/01/2024 13:05:09");
}

TEST(RandomTest, RangesAndReplay) {
    Random::Seed(7);
    int first = Random::Range(0, 1000);
    Random::Seed(7);
    EXPECT_EQ(Random::Range(0, 1000), first);
    // An empty range gives its lower bound. Otherwise ints leave the upper bound out, while floats
    // may reach it.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(-3, 3);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 3);
        float f = Random::Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
}

}  // namespace
