#pragma once
#include <string>
#include <utility>
#include <vector>

namespace VexaFramework {

/// Analytics events. Stand-in: events go nowhere yet; nothing fails toward the caller.
class AnalyticsLogMgr {
public:
    static void FireBaseLogEvent(const std::string& customEventName);
    static void FireBaseLogEvent(const std::string& customEventName,
                                 const std::vector<std::pair<std::string, std::string>>& paras);
};

}  // namespace VexaFramework
