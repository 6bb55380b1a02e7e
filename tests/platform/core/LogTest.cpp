/*
 * Checks where log lines go, how they are counted by level, and that an exception inside Guarded
 * becomes an error line. The sink and the counts are static state shared by all tests, so each
 * test that swaps the sink also puts the earlier one back. Most do so through Capture, which
 * collects level and text pairs for comparison in order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

using namespace Platform;

namespace {

using Lines = std::vector<std::pair<LogLevel, std::string>>;

// Captures into `lines` while it lives and puts the previous sink back after.
class Capture {
public:
    // The sink keeps a reference to `lines`, so the vector must be declared before the Capture and
    // thus be destroyed after it.
    explicit Capture(Lines& lines)
        : old_(Log::SetLevelSink([&lines](LogLevel l, std::string_view t) { lines.emplace_back(l, t); })) {}
    ~Capture() { Log::SetLevelSink(std::move(old_)); }

private:
    Log::LevelSink old_;
};

TEST(LogTest, EachLevelKeepsItsCountAndACounterSeesOnlyItsOwnLifetime) {
    Lines lines;
    Capture capture(lines);
    Log::Warning("before");
    LogCounter counter;
    // "before" is already counted here and the counter is already running, so both must report two
    // warnings although three are captured.
    uint64_t warningsBefore = Log::Count(LogLevel::Warning);
    Log::Info("a");
    Log::Warning("b");
    Log::Warning("c");
    Log::Error("d");
    Log::Write(LogLevel::Error, "e");
    EXPECT_EQ(counter.infos(), 1u);
    EXPECT_EQ(counter.warnings(), 2u);
    EXPECT_EQ(counter.errors(), 2u);
    EXPECT_EQ(Log::Count(LogLevel::Warning) - warningsBefore, 2u);
    EXPECT_EQ(lines, (Lines{{LogLevel::Warning, "before"},
                            {LogLevel::Info, "a"},
                            {LogLevel::Warning, "b"},
                            {LogLevel::Warning, "c"},
                            {LogLevel::Error, "d"},
                            {LogLevel::Error, "e"}}));

    Log::ResetCounts();
    for (LogLevel l : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) EXPECT_EQ(Log::Count(l), 0u);
    // Made after the reset, so its counts start from zeroed totals.
    LogCounter fresh;
    Log::Error("f");
    EXPECT_EQ(fresh.errors(), 1u);
    EXPECT_EQ(fresh.warnings(), 0u);
}

TEST(LogTest, SinksAreRestoredWithTheirKind) {
    Lines outer;
    Capture capture(outer);

    // A plain sink sees the bare line, without the level.
    std::vector<std::string> plain;
    // The returned Sink stands for the level sink it replaced, although its own signature has no
    // level.
    Log::Sink previous = Log::SetSink([&](std::string_view t) { plain.emplace_back(t); });
    Log::Error("plain");
    EXPECT_EQ(plain, std::vector<std::string>{"plain"});
    EXPECT_TRUE(outer.empty());

    // Setting back what SetSink returned gives the level sink its levels again.
    Log::Sink mine = Log::SetSink(std::move(previous));
    Log::Warning("restored");
    EXPECT_EQ(outer, (Lines{{LogLevel::Warning, "restored"}}));

    // A plain sink taken out by SetLevelSink and set again still gets the bare lines.
    Log::Sink toOuter = Log::SetSink(std::move(mine));
    // Passing null removes the sink and hands it back as a LevelSink, here a wrapped plain one.
    // The round trip must not add level prefixes to its lines.
    Log::LevelSink taken = Log::SetLevelSink(nullptr);
    ASSERT_TRUE(taken);
    Log::SetLevelSink(std::move(taken));
    Log::Info("again");
    EXPECT_EQ(plain, (std::vector<std::string>{"plain", "again"}));
    // The plain sink refers to the local `plain`, so it is taken out before that vector goes.
    Log::SetSink(std::move(toOuter));
    Log::Error("last");
    EXPECT_EQ(outer.back(), (std::pair<LogLevel, std::string>{LogLevel::Error, "last"}));
}

TEST(LogTest, WithoutASinkLinesGoToStandardErrorWithTheirLevel) {
    // The sink must be off before the capture begins, and it goes back before the comparison.
    Log::LevelSink old = Log::SetLevelSink(nullptr);
    testing::internal::CaptureStderr();
    Log::Info("chatter");
    Log::Warning("refused");
    Log::Error("failed");
    std::string text = testing::internal::GetCapturedStderr();
    Log::SetLevelSink(std::move(old));
    EXPECT_EQ(text, "chatter\nwarning: refused\nerror: failed\n");
}

TEST(LogTest, GuardedLogsWhatAFunctionThrowsAsAnError) {
    Lines lines;
    Capture capture(lines);
    EXPECT_TRUE(Guarded("quiet", [] {}));
    EXPECT_FALSE(Guarded("loud", [] { throw std::runtime_error("boom"); }));
    // An int carries no what(), so the line gets a fixed text after the name.
    EXPECT_FALSE(Guarded("odd", [] { throw 7; }));
    EXPECT_EQ(lines, (Lines{{LogLevel::Error, "loud: boom"}, {LogLevel::Error, "odd: unknown exception"}}));
}

}  // namespace
