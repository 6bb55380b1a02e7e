#pragma once
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/sdk/AnalyticsService.h"

namespace Platform {

/// Desktop analytics: one JSON object per line in a log file of the data folder
/// ({"service", "time", "event", "params"} or {"service", "time", "adRevenue"}); a parameter
/// keeps its type (text or number).
class JsonLinesAnalytics : public AnalyticsService {
public:
    JsonLinesAnalytics(std::string service, std::string fileName);
    using AnalyticsService::LogEvent;
    void LogEvent(const std::string& name, const Params& params) override;
    void LogAdRevenue(const AdRevenue& revenue) override;
    void SetUserId(const std::string& id) override;
    std::string path() const;

private:
    void Write(nlohmann::json line);
    std::string service_, fileName_, userId_;
    std::mutex mutex_;
};

}  // namespace Platform
