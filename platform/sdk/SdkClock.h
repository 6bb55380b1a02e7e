#pragma once
#include <functional>

namespace Platform {

/// Clocks of the services: real time of the running engine (stepped by tests) and calendar
/// time in seconds since 1970 (replaceable in tests).
class SdkClock {
public:
    static double RealTime();
    static double EpochNow();
    /// Null restores the system clock.
    static void SetEpochClock(std::function<double()> clock);
};

}  // namespace Platform
