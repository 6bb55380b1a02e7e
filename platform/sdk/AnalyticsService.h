#pragma once
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/sdk/SdkService.h"

namespace Platform {

struct AdRevenue {
    std::string network, unitId, format, placement;
    double revenue = 0;
    std::string currency = "USD";
    /// Which mediation SDK the report comes from, as the attribution service names it.
    std::string source;
};

/// One event parameter: a name with a text or a number value, each parameter its own type.
struct AnalyticsParam {
    std::string name;
    std::variant<std::string, double> value;
    bool operator==(const AnalyticsParam&) const = default;
};

/// Analytics or attribution: named events with parameters and ad-revenue reports. Callable from
/// any thread.
class AnalyticsService : public SdkService {
public:
    using Params = std::vector<AnalyticsParam>;
    using TextParams = std::vector<std::pair<std::string, std::string>>;
    virtual void LogEvent(const std::string& name, const Params& params) = 0;
    /// An event whose parameters are all text.
    void LogEvent(const std::string& name, const TextParams& params = {}) {
        Params typed;
        typed.reserve(params.size());
        for (auto& [k, v] : params) typed.push_back({k, v});
        LogEvent(name, typed);
    }
    virtual void LogAdRevenue(const AdRevenue& revenue) = 0;
    virtual void SetUserId(const std::string&) {}
};

}  // namespace Platform
