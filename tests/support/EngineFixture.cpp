/*
 * Surrounds each test with a freshly seeded engine and a log sink that copies lines into logLines,
 * which the counting helpers scan. Step needs the engine that SetUp creates.
 */
#include "tests/support/EngineFixture.h"

#include <algorithm>

#include "platform/core/Random.h"

namespace Testing {

void EngineFixture::SetUp() {
    // The lambda captures this, so TearDown has to put the old sink back before the fixture dies.
    oldSink_ = Platform::Log::SetLevelSink([this](Platform::LogLevel level, std::string_view l) {
        logLines.push_back({level, std::string(l)});
    });
    Platform::Random::Seed(1234);
    engine = std::make_unique<Platform::Engine>();
}

void EngineFixture::TearDown() {
    // The engine goes first, so lines logged by its destruction still land in logLines.
    engine.reset();
    Platform::Log::SetLevelSink(std::move(oldSink_));
}

void EngineFixture::Step(int n, float frameTime) {
    for (int i = 0; i < n; ++i) engine->Frame(frameTime);
}

size_t EngineFixture::LogCount(Platform::LogLevel level) const {
    return std::count_if(logLines.begin(), logLines.end(), [&](const LoggedLine& l) { return l.level == level; });
}

size_t EngineFixture::LogCount(const std::string& line) const {
    return std::count_if(logLines.begin(), logLines.end(), [&](const LoggedLine& l) { return l.text == line; });
}

bool EngineFixture::LogContains(const std::string& part) const {
    return std::any_of(logLines.begin(), logLines.end(),
                       [&](const LoggedLine& l) { return l.text.find(part) != std::string::npos; });
}

}  // namespace Testing
