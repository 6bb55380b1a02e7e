#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class HttpRequest;
}

namespace VexaFramework {

class GameMgr;

/// Client of the makers' service: the start-up part (choosing the service's host and
/// refreshing the access token). The requests themselves belong to the service client.
class ServerMgr {
public:
    /// The maintenance notice; times are whole seconds since 1970-01-01 UTC.
    struct FormDataMaintain {
        bool maintain = false;
        int64_t time_start = 0;
        int64_t time_end = 0;
        std::string message;
    };
    /// Reads a notice; nothing when the text is no JSON object or a present field has the wrong kind.
    static std::optional<FormDataMaintain> ParseMaintain(std::string_view text);

    explicit ServerMgr(GameMgr* owner) : gameMgr(owner) {}

    /// Picks one host of the remote list "ListDomain" (a JSON list of {"domain": host})
    /// uniformly among its entries that are bare host names, and makes "https://" + host the
    /// base address. An empty, unreadable or all-invalid list keeps the current host and
    /// throws std::runtime_error, which ends the calling task.
    void RandomDomain();
    /// Posts the refresh token (form field "token") to the token-refresh address and returns
    /// without waiting (timeout in seconds; 0 or less, -1 included, is the client's default).
    /// On 200 the new tokens go to protected storage and pending coins are sent; on 401 the
    /// answer's message is shown as a toast.
    void GetNewAccessToken(const std::string& refreshToken, int timeout);
    /// The refresh at start-up must not hold a stalled exchange open for long.
    static constexpr int kStartupRefreshTimeoutSeconds = 10;

    /// Fetches the maintenance notice behind the loading overlay (timeout in seconds; 0 or less,
    /// -1 included, is the client's default, so a stalled service still ends). callback gets the
    /// notice on status 200, nothing otherwise; a failed transfer also shows kUnreachableText as
    /// a toast (its result's name goes to the log only).
    static constexpr const char* kUnreachableText = "The store is not available yet";
    void CheckMaintainServer(std::function<void(std::optional<FormDataMaintain>)> callback, int timeout);

    /// Letters, digits, dots and hyphens only; no scheme, port, path or credentials.
    static bool IsBareHostName(std::string_view host);
    /// The valid hosts of a "ListDomain" text, in list order.
    static std::vector<std::string> ParseDomainList(std::string_view text);

    GameMgr* gameMgr = nullptr;

private:
    void OnNewAccessToken(Platform::HttpRequest& answer);
    void SetLoadingOverlay(bool shown);
};

}  // namespace VexaFramework
