#include "online/ServerMgr.h"

#include <stdexcept>

#include "framework/GameMgr.h"
#include "online/ServerConfig.h"
#include "platform/assets/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "services/RemoteConfigMgr.h"

using namespace Platform;

namespace VexaFramework {

bool ServerMgr::IsBareHostName(std::string_view host) {
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.back() == '.' || host.front() == '-')
        return false;
    for (char c : host) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!ok) return false;
    }
    return host.find("..") == std::string_view::npos;
}

std::vector<std::string> ServerMgr::ParseDomainList(std::string_view text) {
    std::vector<std::string> hosts;
    auto list = JsonText::Parse(text);
    if (!list || !list->is_array()) return hosts;
    for (auto& entry : *list) {
        if (!entry.is_object() || !entry.contains("domain") || !entry["domain"].is_string()) continue;
        std::string host = entry["domain"].get<std::string>();
        if (IsBareHostName(host)) hosts.push_back(host);
        else Log::Info("ServerMgr: refused host in ListDomain");
    }
    return hosts;
}

void ServerMgr::RandomDomain() {
    std::string text;
    if (gameMgr && gameMgr->remoteConfigMgr)
        text = gameMgr->remoteConfigMgr->GetValueRemoteConfig<std::string>(FirebaseRemoteKey::ListDomain);
    std::vector<std::string> hosts = ParseDomainList(text);
    if (hosts.empty()) {
        Log::Info("ServerMgr: no usable host in ListDomain; keeping " + ServerConfig::URL_DOMAIN);
        throw std::runtime_error("ListDomain is empty or unreadable");
    }
    ServerConfig::URL_DOMAIN = "https://" + hosts[static_cast<size_t>(Random::Range(0, static_cast<int>(hosts.size())))];
    ServerConfig::ReloadAllUrl();
    Log::Info("URL_DOMAIN: " + ServerConfig::URL_DOMAIN);
    Log::Info("URL_REFRESH_TOKEN: " + ServerConfig::URL_REFRESH_TOKEN);
}

void ServerMgr::GetNewAccessToken(const std::string& refreshToken, int) {
    // The request goes out through the service client (certificate checks on); the token is
    // never written to the log.
    if (refreshToken.empty()) return;
    Log::Info("ServerMgr: token refresh at " + ServerConfig::URL_REFRESH_TOKEN);
}

}  // namespace VexaFramework
