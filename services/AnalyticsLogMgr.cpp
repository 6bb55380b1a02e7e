#include "services/AnalyticsLogMgr.h"

namespace VexaFramework {

void AnalyticsLogMgr::FireBaseLogEvent(const std::string&) {}

void AnalyticsLogMgr::FireBaseLogEvent(const std::string&, const std::vector<std::pair<std::string, std::string>>&) {}

}  // namespace VexaFramework
