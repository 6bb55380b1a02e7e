#pragma once
#include <limits>

#include "platform/core/Invariant.h"

namespace VexaFramework {

/// New-day checks on stored dates and the game-clock marks that space out ads.
class TimeMgr {
public:
    using DateTime = Platform::Invariant::DateTime;

    /// Game time of the last interstitial or app-open ad, or of entering play.
    static inline float lastTimeShowInter = std::numeric_limits<float>::lowest();
    /// Game time of the last rewarded ad.
    static inline float lastTimeShowReward = std::numeric_limits<float>::lowest();

    /// The local clock's current date and time.
    static DateTime GetCurrentTime();
    /// Clock override for tests and replays; null restores the local clock.
    static inline DateTime (*clockOverride)() = nullptr;

    /// The new-day rule: false unless now is later than stored; then true when the calendar
    /// day, month or year differ. Setting the clock back never starts a new day.
    static bool IsNewDay(DateTime stored, DateTime now);
    /// The rule against the date stored under "DailyRefresh".
    static bool IsDailyRefresh();
    /// The daily refresh: on a new day, stores the current time under "DailyRefresh" and gives
    /// back the day's free-coin ads. Returns whether a new day had begun.
    static bool ApplyDailyRefresh();
};

}  // namespace VexaFramework
