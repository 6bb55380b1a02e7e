/*
 * Builds the service addresses as static strings and checks hosts and addresses before they are
 * used. Init turns the hosts in the settings into URL_DOMAIN and URL_MAINTAIN, and ReloadAllUrl
 * derives the other addresses from URL_DOMAIN. Those are copies, so a new URL_DOMAIN reaches them
 * only when ReloadAllUrl runs again, as ServerMgr::RandomDomain does.
 */
#include "online/ServerConfig.h"

#include "online/ServerMgr.h"
#include "platform/core/Log.h"
#include "services/ServicesSettings.h"

namespace VexaFramework {

std::string ServerConfig::SettingsHost(const char* name) {
    nlohmann::json root = ServicesSettings::Read(kSettingsPath);
    const nlohmann::json* section = ServicesSettings::Section(root, "service");
    if (!section || !section->contains(name) || !(*section)[name].is_string()) return {};
    std::string host = (*section)[name].get<std::string>();
    if (!ServerMgr::IsBareHostName(host)) {
        Platform::Log::Warning(std::string("Settings: ignored service host ") + name);
        return {};
    }
    return host;
}

void ServerConfig::Init() {
    static bool done = false;
    if (done) return;
    done = true;
    URL_DOMAIN = "https://" + SettingsHost("builtInHost");
    URL_MAINTAIN = "https://" + SettingsHost("maintainHost") + std::string(kMaintainPath);
    ReloadAllUrl();
    // Must follow ReloadAllUrl, which has just set this address to kListPath.
    URL_GET_LIST_ITEM = URL_DOMAIN + std::string(kExplicitListPath);
}

void ServerConfig::ReloadAllUrl() {
    URL_REFRESH_TOKEN = URL_DOMAIN + "/api/v1/users/refresh-token";
    URL_LOGIN = URL_DOMAIN + "/api/v1/users/login";
    URL_REGISTER = URL_DOMAIN + "/api/v1/users/register";
    URL_UPDATE_ACCOUNT = URL_DOMAIN + "/api/v1/users/update";
    URL_GET_USERINFO = URL_DOMAIN + "/api/v1/users/info";
    URL_ADD_COIN = URL_DOMAIN + "/api/v1/users/add-coin";
    URL_GET_LIST_ITEM = URL_DOMAIN + std::string(kListPath);
    URL_BUY_ITEM = URL_DOMAIN + "/api/v1/items/buy";
    URL_UPLIKE = URL_DOMAIN + "/api/v1/items/like/";
    URL_UPDOWNLOAD = URL_DOMAIN + "/api/v1/items/download/";
    URL_GETlINK_DOWNLOAD = URL_DOMAIN + "/api/v1/items/url/";
    URL_BUY_CHECK = URL_DOMAIN + "/api/v1/items/check-bought/";
    URL_REPORT = URL_DOMAIN + "/api/v1/reports?";
    URL_DELETEACC = URL_DOMAIN + "/api/v1/users";
}

bool ServerConfig::IsServiceAddress(std::string_view address) {
    bool https = address.rfind("https://", 0) == 0;
    bool http = !https && address.rfind("http://", 0) == 0;
    if (!https && !http) return false;
    std::string_view rest = address.substr(https ? 8 : 7);
    // One closing slash is dropped. A longer path stays in rest and then fails the host or the
    // port check.
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    std::string_view host = rest, port;
    if (!rest.empty() && rest.front() == '[') {
        size_t close = rest.find(']');
        if (close == std::string_view::npos) return false;
        host = rest.substr(1, close - 1);
        std::string_view after = rest.substr(close + 1);
        if (!after.empty() && after.front() != ':') return false;
        port = after.empty() ? after : after.substr(1);
        if (host != "::1") return false;  // the only bracketed host taken
    } else {
        // IsBareHostName takes no colon, so the port is cut off before the host is checked.
        size_t colon = rest.find(':');
        host = rest.substr(0, colon);
        port = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (colon != std::string_view::npos && port.empty()) return false;
        if (!ServerMgr::IsBareHostName(host)) return false;
    }
    if (!port.empty()) {
        // Five digits keep value at 99999 or less, so the int cannot overflow before the range
        // check. "8080" is built up as 8, 80, 808, 8080.
        if (port.size() > 5) return false;
        int value = 0;
        for (char c : port) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535) return false;
    }
    if (http) return host == "127.0.0.1" || host == "::1" || host == "localhost";
    return true;
}

}  // namespace VexaFramework
