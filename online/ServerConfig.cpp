#include "online/ServerConfig.h"

namespace VexaFramework {

std::string ServerConfig::URL_MAINTAIN{kMaintainAddress};

void ServerConfig::ReloadAllUrl() { URL_REFRESH_TOKEN = URL_DOMAIN + "/api/v1/users/refresh-token"; }

}  // namespace VexaFramework
