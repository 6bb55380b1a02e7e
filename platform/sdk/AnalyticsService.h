#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/SdkService.h"

namespace Platform {

struct AdRevenue {
    std::string network, unitId, format, placement;
    double revenue = 0;
    std::string currency = "USD";
};

/// Analytics or attribution: named events with parameters and ad-revenue reports. Callable from
/// any thread.
class AnalyticsService : public SdkService {
public:
    using TextParams = std::vector<std::pair<std::string, std::string>>;
    using NumberParams = std::vector<std::pair<std::string, double>>;
    virtual void LogEvent(const std::string& name, const TextParams& params = {}) = 0;
    virtual void LogEvent(const std::string& name, const NumberParams& params) = 0;
    virtual void LogAdRevenue(const AdRevenue& revenue) = 0;
    virtual void SetUserId(const std::string&) {}
};

}  // namespace Platform
