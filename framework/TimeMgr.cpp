/*
 * Decides whether a new calendar day has begun since the stored refresh date and, if so, renews
 * the daily allowance. All checks take the time from GetCurrentTime, so an override steers them
 * together.
 */
#include "framework/TimeMgr.h"

#include "framework/GameConfig.h"
#include "framework/PrefsMgr.h"

namespace VexaFramework {

TimeMgr::DateTime TimeMgr::GetCurrentTime() {
    return clockOverride ? clockOverride() : Platform::Invariant::NowLocal();
}

bool TimeMgr::IsNewDay(DateTime stored, DateTime now) {
    if (now <= stored) return false;
    // Dates count seconds from 0001-01-01 without zones, so equal day numbers mean equal
    // day of month, month and year.
    auto day = [](DateTime t) {
        // Rounds down for negative times too: -1 gives day -1, where plain division would give 0,
        // the day after.
        return t >= 0 ? t / Platform::Invariant::kSecondsPerDay
                      : (t - Platform::Invariant::kSecondsPerDay + 1) / Platform::Invariant::kSecondsPerDay;
    };
    return day(now) != day(stored);
}

bool TimeMgr::IsDailyRefresh() {
    return IsNewDay(PrefsMgr::GetValue<PrefDate>(PrefKeyDeclare::DailyRefresh).value, GetCurrentTime());
}

bool TimeMgr::ApplyDailyRefresh() {
    if (!IsDailyRefresh()) return false;
    // Storing the time makes further calls on the same day return false.
    PrefsMgr::SetValue<PrefDate>(PrefKeyDeclare::DailyRefresh, {GetCurrentTime()});
    PrefsMgr::CountFreeWatchAdsCoin(GameConfig::MaxFreeWatchAdsCoin);
    return true;
}

}  // namespace VexaFramework
