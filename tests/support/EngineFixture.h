#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Testing {

/// A stepped engine with no window: fixed frame time, captured log lines.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Runs n frames of frameTime seconds each.
    void Step(int n = 1, float frameTime = 1.0f / 50.0f);
    bool LogContains(const std::string& part) const;

    std::unique_ptr<Platform::Engine> engine;
    std::vector<std::string> logLines;

private:
    Platform::Log::Sink oldSink_;
};

}  // namespace Testing
