#include "online/ServerConfig.h"

namespace VexaFramework {

void ServerConfig::ReloadAllUrl() { URL_REFRESH_TOKEN = URL_DOMAIN + "/api/v1/users/refresh-token"; }

}  // namespace VexaFramework
