#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "server/ServiceConfig.h"
#include "server/ServiceStore.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace StoreServer {

/// The routes of the makers' service over its store: accounts, tokens, coins, items, buying,
/// likes, reports, the maintenance notice, the client's country and the files.
class StoreService {
public:
    using Clock = std::function<int64_t()>;

    static constexpr int64_t kAccessSeconds = 24 * 3600;
    static constexpr int64_t kRefreshSeconds = 30 * 24 * 3600;
    static constexpr int64_t kLinkSeconds = 600;
    static constexpr int64_t kFailureWindowSeconds = 15 * 60;
    static constexpr int64_t kMaxFailures = 10;
    /// Five rewarded ads of at most 50 coins a day.
    static constexpr int64_t kDailyCoinCap = 250;
    static constexpr size_t kMaxBodyBytes = 1 << 20;
    static constexpr int kMaxAvatarSide = 300;

    /// linkKey: hex HMAC key of file links; base: scheme, host and port the links name.
    StoreService(ServiceStore& store, ServiceConfig config, std::string linkKey, std::string base,
                 Clock clock = nullptr);

    /// Adds every route, the body cap and the request log to the server.
    void Install(httplib::Server& server);

    /// Valid UTF-8 of 1 (or 0 when allowEmpty) to maxChars code points, no control characters.
    static bool IsText(std::string_view text, size_t maxChars, bool allowEmpty = false);
    /// A PNG whose header says at most maxSide by maxSide.
    static bool IsSmallPng(std::string_view bytes, int maxSide);
    /// Decimal digits only, as an id.
    static std::optional<int64_t> ParseId(std::string_view text);

    /// The signed address of an item's file, valid kLinkSeconds from now.
    std::string SignedFileLink(int64_t item) const;
    /// Counts of what the log would hide, for tests.
    int64_t now() const { return clock_(); }

private:
    std::optional<int64_t> Authorized(const httplib::Request& req) const;
    void Register(const httplib::Request& req, httplib::Response& res);
    void Login(const httplib::Request& req, httplib::Response& res);
    void Refresh(const httplib::Request& req, httplib::Response& res);
    void Update(const httplib::Request& req, httplib::Response& res);
    void Info(const httplib::Request& req, httplib::Response& res);
    void Delete(const httplib::Request& req, httplib::Response& res);
    void AddCoin(const httplib::Request& req, httplib::Response& res);
    void List(const httplib::Request& req, httplib::Response& res);
    void Buy(const httplib::Request& req, httplib::Response& res);
    void Like(const httplib::Request& req, httplib::Response& res);
    void Download(const httplib::Request& req, httplib::Response& res);
    void Url(const httplib::Request& req, httplib::Response& res);
    void CheckBought(const httplib::Request& req, httplib::Response& res);
    void Report(const httplib::Request& req, httplib::Response& res);
    void ItemFile(const httplib::Request& req, httplib::Response& res);
    /// Issues a new token pair; the plain tokens go to the caller only.
    bool IssueTokens(int64_t user, std::string& access, std::string& refresh);

    ServiceStore& store_;
    ServiceConfig config_;
    std::string linkKey_;
    std::string base_;
    Clock clock_;
};

}  // namespace StoreServer
