/*
 * Parses configuration texts into numbers and booleans, giving 0 or false for text that does not
 * fit.
 */
#include "platform/sdk/RemoteConfigService.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace Platform {

double RemoteConfigService::GetDouble(const std::string& name) const {
    std::string s = GetString(name);
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be a number: "1.5x" and "" give 0, and so does "inf", which parses but
    // is not finite.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(v) ? v : 0.0;
}

std::int64_t RemoteConfigService::GetInt64(const std::string& name) const {
    std::string s = GetString(name);
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Whole integers keep all 64 bits; "3.9" stops at the point, goes on as a double and gives 3.
    if (ec == std::errc() && p == s.data() + s.size()) return v;
    double d = GetDouble(name);
    // 9.2e18 lies just under the int64 limit of about 9.22e18, beyond which the cast is undefined,
    // so "1e20" gives 0.
    return std::fabs(d) < 9.2e18 ? static_cast<std::int64_t>(d) : 0;
}

bool RemoteConfigService::GetBool(const std::string& name) const {
    std::string s = GetString(name);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s == "true" || s == "1" || s == "yes" || s == "y" || s == "on";
}

}  // namespace Platform
