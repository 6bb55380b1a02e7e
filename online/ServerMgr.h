#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace VexaFramework {

class GameMgr;

/// Client of the makers' service: the start-up part (choosing the service's host and
/// refreshing the access token). The requests themselves belong to the service client.
class ServerMgr {
public:
    explicit ServerMgr(GameMgr* owner) : gameMgr(owner) {}

    /// Picks one host of the remote list "ListDomain" (a JSON list of {"domain": host})
    /// uniformly among its entries that are bare host names, and makes "https://" + host the
    /// base address. An empty, unreadable or all-invalid list keeps the current host and
    /// throws std::runtime_error, which ends the calling task.
    void RandomDomain();
    /// Asks for a new access token with the refresh token; returns without waiting.
    void GetNewAccessToken(const std::string& refreshToken, int timeout);

    /// Letters, digits, dots and hyphens only; no scheme, port, path or credentials.
    static bool IsBareHostName(std::string_view host);
    /// The valid hosts of a "ListDomain" text, in list order.
    static std::vector<std::string> ParseDomainList(std::string_view text);

    GameMgr* gameMgr = nullptr;
};

}  // namespace VexaFramework
