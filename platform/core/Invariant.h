#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

/// Number, bool and date text in one fixed form that no locale can change.
class Invariant {
public:
    /// Decimal with '.' point, optional sign, exponent and surrounding blanks; nothing else.
    static std::optional<double> ParseDouble(std::string_view s);
    static std::optional<float> ParseFloat(std::string_view s);
    /// Whole number with optional sign and surrounding blanks.
    static std::optional<int64_t> ParseInt64(std::string_view s);
    static std::optional<int32_t> ParseInt32(std::string_view s);
    /// "True"/"False" in any letter case, surrounding blanks allowed.
    static std::optional<bool> ParseBool(std::string_view s);
    static std::string_view Trim(std::string_view s);

    /// Shortest text that reads back to the same value.
    static std::string FormatRoundTrip(double v);
    static std::string FormatRoundTrip(float v);
    /// General form with up to `digits` significant digits ("3", "4.5", "1E+08").
    static std::string FormatGeneral(double v, int digits = 7);
    static std::string FormatBool(bool v) { return v ? "True" : "False"; }

    /// Nearest integer, halves to even.
    static double RoundHalfEven(double v);
    static double RoundHalfEven(double v, int decimals);

    /// Seconds since 0001-01-01 00:00:00 in a calendar without time zones.
    using DateTime = int64_t;
    static DateTime MakeDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    /// "MM/dd/yyyy HH:mm:ss".
    static std::string FormatDate(DateTime t);
    static std::optional<DateTime> ParseDate(std::string_view s);
    /// Now in local time.
    static DateTime NowLocal();
    /// Unix seconds shown as a date without conversion to local time.
    static DateTime FromUnixSeconds(int64_t seconds);
    static constexpr int64_t kSecondsPerDay = 86400;
};

}  // namespace Platform
