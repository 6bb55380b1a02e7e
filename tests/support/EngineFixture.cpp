#include "tests/support/EngineFixture.h"

#include "platform/core/Random.h"

namespace Testing {

void EngineFixture::SetUp() {
    oldSink_ = Platform::Log::SetSink([this](std::string_view l) { logLines.emplace_back(l); });
    Platform::Random::Seed(1234);
    engine = std::make_unique<Platform::Engine>();
}

void EngineFixture::TearDown() {
    engine.reset();
    Platform::Log::SetSink(std::move(oldSink_));
}

void EngineFixture::Step(int n, float frameTime) {
    for (int i = 0; i < n; ++i) engine->Frame(frameTime);
}

bool EngineFixture::LogContains(const std::string& part) const {
    for (auto& l : logLines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace Testing
