#pragma once
#include <string>
#include <string_view>

namespace VexaFramework {

/// Addresses of the makers' service: the base address ("https://" and a host) and the paths
/// that follow it. Until a host is chosen from the remote list the built-in host serves.
class ServerConfig {
public:
    // A reserved name until the service has its real host: nothing leaves for a stranger's server.
    static constexpr std::string_view kBuiltInHost = "api.ragdollsandbox.example";
    static inline std::string URL_DOMAIN = "https://" + std::string(kBuiltInHost);
    static inline std::string URL_REFRESH_TOKEN = URL_DOMAIN + "/api/v1/users/refresh-token";
    /// The maintenance notice: a fixed address of its own, not on the chosen host.
    static std::string URL_MAINTAIN;
    static constexpr std::string_view kMaintainAddress = "https://status.ragdollsandbox.example/maintain.json";
    /// Recomputes every address from URL_DOMAIN.
    static void ReloadAllUrl();
};

}  // namespace VexaFramework
