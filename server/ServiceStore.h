#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace StoreServer {

/// The service's data, and the only place that speaks SQL: every statement is prepared and
/// every value from outside is bound, never spliced into the text. One connection, used by one
/// thread at a time; each change is one transaction.
class ServiceStore {
public:
    struct User {
        int64_t id = 0;
        std::string loginName, name, email, passwordHash;
        int64_t coin = 0;
        bool hasAvatar = false;
    };
    struct Item {
        int64_t id = 0, userId = 0;
        std::string name, description, authorName, createdAt;
        int64_t price = 0, download = 0, like = 0, type = 0, isModFile = 0, isHot = 0, trending = 0, version = 0;
        int thumbWidth = 0, thumbHeight = 0;
    };
    /// The orderings a list may ask for; the SQL of each is fixed here.
    enum class Order { HotThenNewest, Trending, Newest, MostDownloaded, MostLiked };
    struct ListQuery {
        Order order = Order::Newest;
        std::optional<int64_t> type, versionBelow;
        std::string keyword;
        int limit = 8, page = 1;
    };
    enum class BuyOutcome { Bought, AlreadyOwned, TooFewCoins, NoSuchItem, NoSuchUser };
    struct NewItem {
        int64_t userId = 0;
        std::string name, description;
        int64_t price = 0, type = 0, isModFile = 0, isHot = 0, trending = 0, version = 1;
        std::string file, thumbFull, thumbSmall, thumbExtraSmall;
        int thumbWidth = 0, thumbHeight = 0;
    };

    ServiceStore() = default;
    ~ServiceStore();
    ServiceStore(const ServiceStore&) = delete;
    ServiceStore& operator=(const ServiceStore&) = delete;

    /// Opens (creating when missing) the database and its tables; false with a reason in error().
    bool Open(const std::string& path);
    const std::string& error() const { return error_; }

    /// The new account's id; nothing when the login name (any case) is taken.
    std::optional<int64_t> CreateUser(const std::string& loginName, const std::string& email,
                                      const std::string& passwordHash, int64_t now);
    std::optional<User> FindUserByLogin(const std::string& loginName);
    std::optional<User> FindUser(int64_t id);
    bool LoginNameTaken(const std::string& loginName, int64_t exceptUser);
    /// The changes of one account update, all or none.
    struct AccountChange {
        std::optional<std::string> email, loginName, passwordHash, avatarPng;
    };
    /// False when nothing was changed (a name taken meanwhile, or a store failure).
    bool UpdateAccount(int64_t user, const AccountChange& change);
    std::optional<std::string> Avatar(int64_t user);
    /// Removes the account with its tokens, likes, purchases and coin days.
    bool DeleteUser(int64_t user);

    /// kind 0 access, 1 refresh; only the digest is stored.
    bool AddToken(const std::string& digest, int64_t user, int kind, int64_t expiresAt);
    /// The account of a token of that kind still valid at now.
    std::optional<int64_t> TokenUser(const std::string& digest, int kind, int64_t now);
    /// Replaces one refresh token by a new pair, in one transaction; false when it is no longer valid.
    bool RotateRefresh(const std::string& oldDigest, int64_t user, const std::string& access, int64_t accessExpires,
                       const std::string& refresh, int64_t refreshExpires, int64_t now);

    /// Failed logins under a key ("name:..." or "addr:...") since a time.
    int64_t FailuresSince(const std::string& key, int64_t since);
    void AddFailure(const std::string& key, int64_t at);

    /// Credits at most what is left of the day's cap; the balance after.
    std::optional<int64_t> AddCoins(int64_t user, int64_t quantity, int64_t day, int64_t dailyCap);

    int64_t AddItem(const NewItem& item, int64_t now);
    std::vector<Item> ListItems(const ListQuery& query);
    std::optional<Item> FindItem(int64_t id);
    /// The item's file or one thumbnail ("full", "small", "extra_small").
    std::optional<std::string> ItemFile(int64_t id);
    std::optional<std::string> ItemThumb(int64_t id, const std::string& size);
    /// Takes the price and records the purchase in one transaction; the balance in balance.
    BuyOutcome Buy(int64_t user, int64_t item, int64_t& balance);
    bool Bought(int64_t user, int64_t item);
    /// False when this account liked the item before.
    bool Like(int64_t user, int64_t item);
    bool CountDownload(int64_t item);
    bool AddReport(int64_t user, const std::string& title, const std::string& content, int64_t now);
    int64_t ReportCount();

private:
    bool Exec(const char* sql);
    std::string error_;
    sqlite3* db_ = nullptr;
    std::recursive_mutex mutex_;
};

}  // namespace StoreServer
