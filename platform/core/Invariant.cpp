/*
 * Turns numbers, bools and dates into text and back without shared state. Number parsing and
 * formatting rest on from_chars and to_chars, which ignore the locale, and the parsers answer
 * nullopt for text they cannot read to its end. Dates are plain second counts: MakeDate and
 * FormatDate go through a pair of inverse helpers that convert between calendar dates and day
 * numbers.
 */
#include "platform/core/Invariant.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/core/NumberRange.h"

namespace Platform {

std::string_view Invariant::Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<double> Invariant::ParseDouble(std::string_view s) {
    s = Trim(s);
    // from_chars takes a minus sign but no plus, so a leading plus is dropped here.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // Trailing text leaves p short of the end. from_chars also reads inf and nan, which the finite
    // test refuses.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<float> Invariant::ParseFloat(std::string_view s) {
    auto d = ParseDouble(s);
    return d ? NumberRange::ToFloat(*d) : std::nullopt;
}

std::optional<int64_t> Invariant::ParseInt64(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<int32_t> Invariant::ParseInt32(std::string_view s) {
    auto v = ParseInt64(s);
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(*v);
}

std::optional<bool> Invariant::ParseBool(std::string_view s) {
    s = Trim(s);
    auto eq = [&](std::string_view w) {
        if (s.size() != w.size()) return false;
        for (size_t i = 0; i < s.size(); ++i)
            if ((s[i] | 0x20) != w[i]) return false;
        return true;
    };
    if (eq("true")) return true;
    if (eq("false")) return false;
    return std::nullopt;
}

std::string Invariant::FormatRoundTrip(double v) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

// Works on the float itself: 0.1f gives 0.1, where widening to double first would give
// 0.10000000149011612.
std::string Invariant::FormatRoundTrip(float v) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

std::string Invariant::FormatGeneral(double v, int digits) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    std::string s = ec == std::errc() ? std::string(buf, p) : std::string("0");
    // "1e+08" -> "1E+08", the usual display form.
    for (auto& c : s)
        if (c == 'e') c = 'E';
    if (s.size() == 2 && s[0] == '-' && s[1] == '0') s.erase(0, 1);
    return s;
}

double Invariant::RoundHalfEven(double v) { return std::nearbyint(v); }

double Invariant::RoundHalfEven(double v, int decimals) {
    double scale = std::pow(10.0, decimals);
    double scaled = v * scale;
    double r = std::nearbyint(scaled);
    // Guard against representation error turning an exact half into a near miss.
    if (std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5) < 1e-9) {
        // Picks the even neighbour by hand. 1.015 at 2 decimals scales to 101.49999999999999,
        // which nearbyint takes to 101; here t is 101, odd, so r becomes 102 and the result 1.02.
        double t = std::trunc(scaled);
        r = std::fmod(t, 2.0) == 0 ? t : t + (scaled > 0 ? 1 : -1);
    }
    return r / scale;
}

namespace {
// Days since 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so a leap day falls at its end; January and February belong
    // to the year before.
    y -= m <= 2;
    // An era is 400 years. Taking off 399 first makes the division round down for negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the era is 4 and doe 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The correction terms remove leap days before the division by 365. On an era's last day, doe
    // 146096, the final term keeps the result at 399 instead of 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}
// The helper gives -719162 for that date, so adding 719162 moves a 1970-based day number to this
// base.
const int64_t kEpochDays = -DaysFromCivil(1, 1, 1);  // 0001-01-01 is day 0
}  // namespace

// Fields are used without a range check; ParseDate tests them before it calls this.
Invariant::DateTime Invariant::MakeDate(int year, int month, int day, int hour, int minute, int second) {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochDays;
    return days * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

std::string Invariant::FormatDate(DateTime t) {
    if (t < 0) t = 0;
    int64_t days = t / kSecondsPerDay, secs = t % kSecondsPerDay;
    int64_t y;
    unsigned m, d;
    CivilFromDays(days - kEpochDays, y, m, d);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02u/%02u/%04lld %02lld:%02lld:%02lld", m, d, static_cast<long long>(y),
                  static_cast<long long>(secs / 3600), static_cast<long long>(secs / 60 % 60),
                  static_cast<long long>(secs % 60));
    return buf;
}

std::optional<Invariant::DateTime> Invariant::ParseDate(std::string_view s) {
    s = Trim(s);
    int v[6] = {};
    const char seps[] = {'/', '/', ' ', ':', ':'};
    size_t pos = 0;
    for (int i = 0; i < 6; ++i) {
        size_t start = pos;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') ++pos;
        // Four digits at most keep the value within an int. Shorter fields pass, so 3/5/2024
        // 7:08:09 is accepted.
        if (pos == start || pos - start > 4) return std::nullopt;
        std::from_chars(s.data() + start, s.data() + pos, v[i]);
        if (i < 5) {
            if (pos >= s.size() || s[pos] != seps[i]) return std::nullopt;
            ++pos;
        }
    }
    if (pos != s.size()) return std::nullopt;
    int month = v[0], day = v[1], year = v[2];
    // February allows 29 here and the leap test below settles it: 2000 passes, 1900 does not.
    static const int mdays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > mdays[month - 1]) return std::nullopt;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap) return std::nullopt;
    if (v[3] > 23 || v[4] > 59 || v[5] > 59) return std::nullopt;
    return MakeDate(year, month, day, v[3], v[4], v[5]);
}

Invariant::DateTime Invariant::NowLocal() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm_year counts from 1900 and tm_mon from 0, while MakeDate wants the full year and months
    // from 1.
    return MakeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

// An input of 86400 gives 01/02/1970 00:00:00, whatever the local time zone.
Invariant::DateTime Invariant::FromUnixSeconds(int64_t seconds) { return MakeDate(1970, 1, 1) + seconds; }

}  // namespace Platform
