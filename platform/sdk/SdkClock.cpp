/*
 * Gives real time from the engine, or 0 when none exists, and calendar time from a replaceable
 * function or else the system clock.
 */
#include "platform/sdk/SdkClock.h"

#include <chrono>

#include "platform/core/Engine.h"

namespace Platform {

namespace {
std::function<double()> g_epoch;
}

double SdkClock::RealTime() { return Engine::Exists() ? Engine::Get().time().realtime : 0.0; }

double SdkClock::EpochNow() {
    if (g_epoch) return g_epoch();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void SdkClock::SetEpochClock(std::function<double()> clock) { g_epoch = std::move(clock); }

}  // namespace Platform
