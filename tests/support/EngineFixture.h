#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Testing {

/// A log line as the fixture captured it.
struct LoggedLine {
    Platform::LogLevel level;
    std::string text;
};

/// A stepped engine with no window: fixed frame time, captured log lines.
/// Tests assert on the per-level counts; the line texts are for the few lines whose wording is
/// fixed, and for checking that a secret never reaches the log.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Runs n frames of frameTime seconds each.
    void Step(int n = 1, float frameTime = 1.0f / 50.0f);

    /// Captured lines of a level (since SetUp or the last logLines.clear()).
    size_t LogCount(Platform::LogLevel level) const;
    size_t infos() const { return LogCount(Platform::LogLevel::Info); }
    size_t warnings() const { return LogCount(Platform::LogLevel::Warning); }
    size_t errors() const { return LogCount(Platform::LogLevel::Error); }
    /// Captured lines that are exactly `line`, of any level.
    size_t LogCount(const std::string& line) const;
    /// Whether a captured line (any level) contains `part`.
    bool LogContains(const std::string& part) const;

    std::unique_ptr<Platform::Engine> engine;
    std::vector<LoggedLine> logLines;

private:
    Platform::Log::LevelSink oldSink_;
};

}  // namespace Testing
