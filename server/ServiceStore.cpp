/*
 * Keeps users, tokens, coins, items, purchases, likes and reports in one SQLite database. Open
 * must succeed before the other methods are used, as it sets the connection and creates the
 * tables. Each operation locks mutex_, then binds and steps Statement objects, and changes that
 * must succeed together are wrapped in a Transaction. ReadUser and ReadItem turn rows into structs
 * and depend on the column order of the SELECT texts beside them.
 */
#include "server/ServiceStore.h"

#include <sqlite3.h>

#include <ctime>

namespace StoreServer {

namespace {

/// One prepared statement; values are bound by position, in order.
class Statement {
public:
    // A failed prepare leaves stmt_ null. SQLite rejects binds on a null statement, and Step and
    // Run then return false, so callers see the failure at the end of the chain.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return stmt_ != nullptr; }
    Statement& Bind(int64_t v) {
        sqlite3_bind_int64(stmt_, ++next_, v);
        return *this;
    }
    Statement& Bind(const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. ListItems relies on this:
        // its search pattern is a temporary that is gone before the first Step.
        sqlite3_bind_text(stmt_, ++next_, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& BindBlob(const std::string& v) {
        sqlite3_bind_blob(stmt_, ++next_, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    /// True while a row is there.
    bool Step() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
    /// Runs a statement that returns no rows.
    bool Run() {
        if (!stmt_) return false;
        int rc = sqlite3_step(stmt_);
        // A constraint violation, such as a duplicate key, comes back as another code and
        // therefore as false.
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }
    int64_t Int(int col) { return sqlite3_column_int64(stmt_, col); }
    std::string Text(int col) {
        // Reading as a blob with an explicit length keeps embedded zero bytes, so this also serves
        // images and item files. NULL and zero-length values both become an empty string. The
        // pointer is fetched before the size, the order SQLite recommends.
        const void* p = sqlite3_column_blob(stmt_, col);
        int n = sqlite3_column_bytes(stmt_, col);
        return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    // SQLite numbers parameters from 1, so the counter is raised before each bind.
    int next_ = 0;
};

/// Commits on Commit(), rolls back otherwise.
class Transaction {
public:
    // IMMEDIATE takes the write lock at the start, so values read inside the transaction cannot be
    // changed by another connection before they are used. Declare this after the lock guard:
    // destruction runs in reverse, so the rollback still happens under the mutex.
    explicit Transaction(sqlite3* db) : db_(db) { sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); }
    ~Transaction() {
        if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    bool Commit() {
        // If COMMIT fails, done_ stays false and the destructor rolls back.
        done_ = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        return done_;
    }

private:
    sqlite3* db_;
    bool done_ = false;
};

// Each statement uses IF NOT EXISTS, so running it on every Open is harmless; by the same token, a
// column added here does not reach a table that already exists. The paired primary keys on likes,
// purchases and coin_days allow one row per user and item, or per user and day, and the queries
// below depend on that.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS users(
  id INTEGER PRIMARY KEY, login_name TEXT NOT NULL, login_key TEXT NOT NULL UNIQUE, email TEXT NOT NULL DEFAULT '',
  password_hash TEXT NOT NULL, coin INTEGER NOT NULL DEFAULT 0, avatar BLOB, created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS tokens(
  digest TEXT PRIMARY KEY, user_id INTEGER NOT NULL, kind INTEGER NOT NULL, expires_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS login_failures(key TEXT NOT NULL, at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS login_failures_key ON login_failures(key, at);
CREATE TABLE IF NOT EXISTS coin_days(
  user_id INTEGER NOT NULL, day INTEGER NOT NULL, amount INTEGER NOT NULL, PRIMARY KEY(user_id, day));
CREATE TABLE IF NOT EXISTS items(
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, name TEXT NOT NULL, description TEXT NOT NULL,
  price INTEGER NOT NULL, download INTEGER NOT NULL DEFAULT 0, like_count INTEGER NOT NULL DEFAULT 0,
  type INTEGER NOT NULL, is_mod_file INTEGER NOT NULL, is_hot INTEGER NOT NULL DEFAULT 0,
  trending INTEGER NOT NULL DEFAULT 0, version INTEGER NOT NULL DEFAULT 1, created_at INTEGER NOT NULL,
  file BLOB NOT NULL, thumb_full BLOB NOT NULL, thumb_small BLOB NOT NULL, thumb_extra_small BLOB NOT NULL,
  thumb_width INTEGER NOT NULL, thumb_height INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS likes(user_id INTEGER NOT NULL, item_id INTEGER NOT NULL, PRIMARY KEY(user_id, item_id));
CREATE TABLE IF NOT EXISTS purchases(
  user_id INTEGER NOT NULL, item_id INTEGER NOT NULL, price INTEGER NOT NULL, PRIMARY KEY(user_id, item_id));
CREATE TABLE IF NOT EXISTS reports(
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, title TEXT NOT NULL, content TEXT NOT NULL,
  created_at INTEGER NOT NULL);
)";

/// A login name compared without regard to ASCII case (names are told apart by this key).
std::string LoginKey(std::string name) {
    // Only A to Z are changed, independently of the locale. "Bob" and "BOB" share the key "bob",
    // while bytes of non-ASCII letters pass through unchanged.
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}

/// The text as a LIKE pattern that matches only itself ('!' escapes).
std::string LikePattern(const std::string& text) {
    // For example, "50%_a" becomes "50!%!_a". Queries using the result must say ESCAPE '!'.
    std::string out;
    for (char c : text) {
        if (c == '%' || c == '_' || c == '!') out.push_back('!');
        out.push_back(c);
    }
    return out;
}

// ReadUser picks these columns by index, so the two must change together. The avatar is selected
// only as a yes or no, which avoids loading the image with every user.
constexpr const char* kUserColumns =
    "SELECT id, login_name, email, password_hash, coin, avatar IS NOT NULL FROM users ";

ServiceStore::User ReadUser(Statement& s) {
    ServiceStore::User u;
    u.id = s.Int(0);
    u.loginName = s.Text(1);
    u.name = u.loginName;
    u.email = s.Text(2);
    u.passwordHash = s.Text(3);
    u.coin = s.Int(4);
    u.hasAvatar = s.Int(5) != 0;
    return u;
}

// Column order is tied to the indexes in ReadItem. The LEFT JOIN keeps items whose author's row is
// gone, as happens after DeleteUser, and COALESCE gives them an empty author name.
constexpr const char* kItemColumns =
    "SELECT items.id, items.user_id, items.name, items.description, COALESCE(users.login_name, ''), "
    "items.created_at, items.price, items.download, items.like_count, items.type, items.is_mod_file, items.is_hot, "
    "items.trending, items.version, items.thumb_width, items.thumb_height FROM items LEFT JOIN users ON "
    "users.id = items.user_id ";

ServiceStore::Item ReadItem(Statement& s) {
    ServiceStore::Item i;
    i.id = s.Int(0);
    i.userId = s.Int(1);
    i.name = s.Text(2);
    i.description = s.Text(3);
    i.authorName = s.Text(4);
    // Stored seconds become UTC text, so 0 reads "1970-01-01T00:00:00Z"; its 20 characters fit the
    // buffer.
    std::time_t t = static_cast<std::time_t>(s.Int(5));
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    i.createdAt = buf;
    i.price = s.Int(6);
    i.download = s.Int(7);
    i.like = s.Int(8);
    i.type = s.Int(9);
    i.isModFile = s.Int(10);
    i.isHot = s.Int(11);
    i.trending = s.Int(12);
    i.version = s.Int(13);
    i.thumbWidth = static_cast<int>(s.Int(14));
    i.thumbHeight = static_cast<int>(s.Int(15));
    return i;
}

}  // namespace

ServiceStore::~ServiceStore() {
    if (db_) sqlite3_close(db_);
}

// Takes no lock itself; Open calls it with mutex_ already held. The message is copied into error_
// before being released, because SQLite allocated it, and sqlite3_free accepts null.
bool ServiceStore::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error_ = message ? message : "sqlite error";
    sqlite3_free(message);
    return false;
}

bool ServiceStore::Open(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually supplies a handle even when opening fails. The message is read from it,
        // and the destructor closes it later.
        error_ = db_ ? sqlite3_errmsg(db_) : "cannot open";
        return false;
    }
    // Waits up to five seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    return Exec("PRAGMA foreign_keys=ON; PRAGMA journal_mode=WAL;") && Exec(kSchema);
}

// Uniqueness rests on the login_key column, so a name differing only in ASCII case makes the
// insert fail and returns nothing.
std::optional<int64_t> ServiceStore::CreateUser(const std::string& loginName, const std::string& email,
                                                const std::string& passwordHash, int64_t now) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "INSERT INTO users(login_name, login_key, email, password_hash, created_at) VALUES(?, ?, ?, ?, ?)");
    if (!s.Bind(loginName).Bind(LoginKey(loginName)).Bind(email).Bind(passwordHash).Bind(now).Run())
        return std::nullopt;
    // Read while the mutex is still held, as another insert on this connection would change the
    // value.
    return sqlite3_last_insert_rowid(db_);
}

std::optional<ServiceStore::User> ServiceStore::FindUserByLogin(const std::string& loginName) {
    std::lock_guard lock(mutex_);
    Statement s(db_, (std::string(kUserColumns) + "WHERE login_key = ?").c_str());
    if (!s.Bind(LoginKey(loginName)).Step()) return std::nullopt;
    return ReadUser(s);
}

std::optional<ServiceStore::User> ServiceStore::FindUser(int64_t id) {
    std::lock_guard lock(mutex_);
    Statement s(db_, (std::string(kUserColumns) + "WHERE id = ?").c_str());
    if (!s.Bind(id).Step()) return std::nullopt;
    return ReadUser(s);
}

// Leaving out exceptUser lets an account keep its own name or change just its capitals.
bool ServiceStore::LoginNameTaken(const std::string& loginName, int64_t exceptUser) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT 1 FROM users WHERE login_key = ? AND id <> ?");
    return s.Bind(LoginKey(loginName)).Bind(exceptUser).Step();
}

// Only the fields present in change are written, and all or none of them take effect. If the new
// login name is taken, its UPDATE fails and the early return also rolls back an email written just
// before.
bool ServiceStore::UpdateAccount(int64_t user, const AccountChange& change) {
    std::lock_guard lock(mutex_);
    Transaction t(db_);
    if (change.email && !Statement(db_, "UPDATE users SET email = ? WHERE id = ?").Bind(*change.email).Bind(user).Run())
        return false;
    // The key is derived again with the name; if the two drifted apart, FindUserByLogin would look
    // under the old name.
    if (change.loginName && !Statement(db_, "UPDATE users SET login_name = ?, login_key = ? WHERE id = ?")
                                 .Bind(*change.loginName)
                                 .Bind(LoginKey(*change.loginName))
                                 .Bind(user)
                                 .Run())
        return false;
    if (change.passwordHash &&
        !Statement(db_, "UPDATE users SET password_hash = ? WHERE id = ?").Bind(*change.passwordHash).Bind(user).Run())
        return false;
    if (change.avatarPng &&
        !Statement(db_, "UPDATE users SET avatar = ? WHERE id = ?").BindBlob(*change.avatarPng).Bind(user).Run())
        return false;
    return t.Commit();
}

std::optional<std::string> ServiceStore::Avatar(int64_t user) {
    std::lock_guard lock(mutex_);
    // The NULL test makes a user without an avatar look the same as an unknown user: both return
    // nothing.
    Statement s(db_, "SELECT avatar FROM users WHERE id = ? AND avatar IS NOT NULL");
    if (!s.Bind(user).Step()) return std::nullopt;
    return s.Text(0);
}

// Deletes the user's tokens, likes, purchases and daily coin records before the account, all in
// one transaction. Items and reports stay, and item like counts are not lowered.
bool ServiceStore::DeleteUser(int64_t user) {
    std::lock_guard lock(mutex_);
    Transaction t(db_);
    for (const char* sql : {"DELETE FROM tokens WHERE user_id = ?", "DELETE FROM likes WHERE user_id = ?",
                            "DELETE FROM purchases WHERE user_id = ?", "DELETE FROM coin_days WHERE user_id = ?",
                            "DELETE FROM users WHERE id = ?"})
        if (!Statement(db_, sql).Bind(user).Run()) return false;
    return t.Commit();
}

bool ServiceStore::AddToken(const std::string& digest, int64_t user, int kind, int64_t expiresAt) {
    std::lock_guard lock(mutex_);
    return Statement(db_, "INSERT INTO tokens(digest, user_id, kind, expires_at) VALUES(?, ?, ?, ?)")
        .Bind(digest)
        .Bind(user)
        .Bind(kind)
        .Bind(expiresAt)
        .Run();
}

// The kind must match, so a refresh token, kind 1, is not accepted where kind 0 is asked for.
// Expiry is strict: a token expiring at 1000 is already invalid at 1000.
std::optional<int64_t> ServiceStore::TokenUser(const std::string& digest, int kind, int64_t now) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT user_id FROM tokens WHERE digest = ? AND kind = ? AND expires_at > ?");
    if (!s.Bind(digest).Bind(kind).Bind(now).Step()) return std::nullopt;
    return s.Int(0);
}

// Exchanges a refresh token for a new access and refresh pair in a single transaction. If an
// insert fails, the rollback brings the old token back, so the user is not left without one.
bool ServiceStore::RotateRefresh(const std::string& oldDigest, int64_t user, const std::string& access,
                                 int64_t accessExpires, const std::string& refresh, int64_t refreshExpires,
                                 int64_t now) {
    std::lock_guard lock(mutex_);
    Transaction t(db_);
    Statement del(db_, "DELETE FROM tokens WHERE digest = ? AND user_id = ? AND kind = 1 AND expires_at > ?");
    // Exactly one deleted row proves that the token existed, belonged to this user and had not
    // expired. A second use finds no row and fails, which makes each refresh token single-use. The
    // count has to be read before the next write replaces it.
    if (!del.Bind(oldDigest).Bind(user).Bind(now).Run() || sqlite3_changes(db_) != 1) return false;
    // Clears out expired tokens of all users; its result is ignored because the exchange does not
    // depend on it.
    Statement old(db_, "DELETE FROM tokens WHERE expires_at <= ?");
    old.Bind(now).Run();
    const char* add = "INSERT INTO tokens(digest, user_id, kind, expires_at) VALUES(?, ?, ?, ?)";
    if (!Statement(db_, add).Bind(access).Bind(user).Bind(0).Bind(accessExpires).Run()) return false;
    if (!Statement(db_, add).Bind(refresh).Bind(user).Bind(1).Bind(refreshExpires).Run()) return false;
    return t.Commit();
}

int64_t ServiceStore::FailuresSince(const std::string& key, int64_t since) {
    std::lock_guard lock(mutex_);
    // The lower bound is exclusive: a failure recorded exactly at since is not counted.
    Statement s(db_, "SELECT COUNT(*) FROM login_failures WHERE key = ? AND at > ?");
    return s.Bind(key).Bind(since).Step() ? s.Int(0) : 0;
}

void ServiceStore::AddFailure(const std::string& key, int64_t at) {
    std::lock_guard lock(mutex_);
    Statement(db_, "INSERT INTO login_failures(key, at) VALUES(?, ?)").Bind(key).Bind(at).Run();
}

// Credits at most what is left of the day's cap and returns the new balance, or nothing on
// failure. A credit of zero is not an error and simply returns the current balance.
std::optional<int64_t> ServiceStore::AddCoins(int64_t user, int64_t quantity, int64_t day, int64_t dailyCap) {
    std::lock_guard lock(mutex_);
    Transaction t(db_);
    int64_t today = 0;
    {
        Statement s(db_, "SELECT amount FROM coin_days WHERE user_id = ? AND day = ?");
        if (s.Bind(user).Bind(day).Step()) today = s.Int(0);
    }
    // With 80 already earned, a cap of 100 and a quantity of 50, the credit is min(50, 20) = 20.
    // The outer max turns a negative quantity, or a cap already exceeded, into 0.
    int64_t credit = std::max<int64_t>(0, std::min(quantity, dailyCap - today));
    if (credit > 0) {
        // The first credit of a day inserts the row; later ones hit the (user_id, day) key and add
        // to its amount.
        Statement up(db_,
                     "INSERT INTO coin_days(user_id, day, amount) VALUES(?, ?, ?) "
                     "ON CONFLICT(user_id, day) DO UPDATE SET amount = amount + excluded.amount");
        if (!up.Bind(user).Bind(day).Bind(credit).Run()) return std::nullopt;
        if (!Statement(db_, "UPDATE users SET coin = coin + ? WHERE id = ?").Bind(credit).Bind(user).Run())
            return std::nullopt;
    }
    Statement s(db_, "SELECT coin FROM users WHERE id = ?");
    // The UPDATE above also succeeds when no such user exists. This read catches that case, and
    // returning here rolls back the coin_days row.
    if (!s.Bind(user).Step()) return std::nullopt;
    int64_t balance = s.Int(0);
    if (!t.Commit()) return std::nullopt;
    return balance;
}

// Returns the new row's id, or 0 when the insert fails.
int64_t ServiceStore::AddItem(const NewItem& item, int64_t now) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "INSERT INTO items(user_id, name, description, price, type, is_mod_file, is_hot, trending, version, "
                "created_at, file, thumb_full, thumb_small, thumb_extra_small, thumb_width, thumb_height) "
                "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Values are bound by position, so these calls must follow the column list above exactly:
    // sixteen columns, sixteen binds, with created_at tenth, just before the four blobs.
    s.Bind(item.userId).Bind(item.name).Bind(item.description).Bind(item.price).Bind(item.type);
    s.Bind(item.isModFile).Bind(item.isHot).Bind(item.trending).Bind(item.version).Bind(now);
    s.BindBlob(item.file).BindBlob(item.thumbFull).BindBlob(item.thumbSmall).BindBlob(item.thumbExtraSmall);
    s.Bind(item.thumbWidth).Bind(item.thumbHeight);
    return s.Run() ? sqlite3_last_insert_rowid(db_) : 0;
}

std::vector<ServiceStore::Item> ServiceStore::ListItems(const ListQuery& q) {
    std::lock_guard lock(mutex_);
    // Sort text cannot be a bound parameter, so it is chosen from fixed literals and never taken
    // from the query's own text. Ending each choice with the id settles ties; otherwise items with
    // equal counts could repeat or go missing between pages.
    const char* order = "items.id DESC";
    switch (q.order) {
        case Order::HotThenNewest:
            order = "items.is_hot DESC, items.id DESC";
            break;
        case Order::Trending:
            order = "items.trending DESC, items.id DESC";
            break;
        case Order::Newest:
            order = "items.id DESC";
            break;
        case Order::MostDownloaded:
            order = "items.download DESC, items.id DESC";
            break;
        case Order::MostLiked:
            order = "items.like_count DESC, items.id DESC";
            break;
    }
    // Absent filters are bound as NULL-like sentinels so the text of the statement never varies.
    std::string sql = std::string(kItemColumns) +
                      "WHERE (? = 0 OR items.type = ?) AND (? = 0 OR items.version < ?) AND "
                      "(? = '' OR lower(items.name) LIKE ? ESCAPE '!') ORDER BY " +
                      order + " LIMIT ? OFFSET ?";
    Statement s(db_, sql.c_str());
    // Each optional filter binds two values: a flag that switches it off when 0, and the value to
    // compare. Without a type, "0 = 0" holds for every row and the second value is not used.
    s.Bind(q.type ? 1 : 0).Bind(q.type.value_or(0));
    s.Bind(q.versionBelow ? 1 : 0).Bind(q.versionBelow.value_or(0));
    // The first bind switches the search off when the keyword is empty. The second is lowercased
    // to match lower(items.name) and wrapped in % signs, so "Car" finds "my car".
    s.Bind(q.keyword).Bind("%" + LikePattern(LoginKey(q.keyword)) + "%");
    // Pages count from 1: page 3 with a limit of 20 skips 40 rows. The cast makes the
    // multiplication 64-bit.
    s.Bind(q.limit).Bind(static_cast<int64_t>(q.page - 1) * q.limit);
    std::vector<Item> items;
    while (s.Step()) items.push_back(ReadItem(s));
    return items;
}

std::optional<ServiceStore::Item> ServiceStore::FindItem(int64_t id) {
    std::lock_guard lock(mutex_);
    Statement s(db_, (std::string(kItemColumns) + "WHERE items.id = ?").c_str());
    if (!s.Bind(id).Step()) return std::nullopt;
    return ReadItem(s);
}

std::optional<std::string> ServiceStore::ItemFile(int64_t id) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT file FROM items WHERE id = ?");
    if (!s.Bind(id).Step()) return std::nullopt;
    // Text copies raw bytes by length, so binary files come back intact.
    return s.Text(0);
}

std::optional<std::string> ServiceStore::ItemThumb(int64_t id, const std::string& size) {
    std::lock_guard lock(mutex_);
    // Column names cannot be bound, so each known size has its own statement. Any other size
    // leaves sql null and returns nothing, as an unknown item does.
    const char* sql = nullptr;
    if (size == "full") sql = "SELECT thumb_full FROM items WHERE id = ?";
    else if (size == "small") sql = "SELECT thumb_small FROM items WHERE id = ?";
    else if (size == "extra_small") sql = "SELECT thumb_extra_small FROM items WHERE id = ?";
    if (!sql) return std::nullopt;
    Statement s(db_, sql);
    if (!s.Bind(id).Step()) return std::nullopt;
    return s.Text(0);
}

// The checks and both writes share one transaction, so coins are not taken without a purchase
// being recorded, and the balance cannot change between test and deduction.
ServiceStore::BuyOutcome ServiceStore::Buy(int64_t user, int64_t item, int64_t& balance) {
    std::lock_guard lock(mutex_);
    Transaction t(db_);
    Statement u(db_, "SELECT coin FROM users WHERE id = ?");
    if (!u.Bind(user).Step()) return BuyOutcome::NoSuchUser;
    // Set before the remaining checks, so the caller also learns the current balance when the
    // purchase is refused. For an unknown user it is left untouched.
    balance = u.Int(0);
    Statement i(db_, "SELECT price FROM items WHERE id = ?");
    if (!i.Bind(item).Step()) return BuyOutcome::NoSuchItem;
    int64_t price = i.Int(0);
    // Ownership is tested before the coins, so an owner with an empty purse is told AlreadyOwned
    // and not TooFewCoins.
    if (Statement(db_, "SELECT 1 FROM purchases WHERE user_id = ? AND item_id = ?").Bind(user).Bind(item).Step())
        return BuyOutcome::AlreadyOwned;
    if (balance < price) return BuyOutcome::TooFewCoins;
    if (!Statement(db_, "UPDATE users SET coin = coin - ? WHERE id = ?").Bind(price).Bind(user).Run())
        return BuyOutcome::NoSuchUser;
    // Records the price paid, which stays the same if the item's price changes later.
    if (!Statement(db_, "INSERT INTO purchases(user_id, item_id, price) VALUES(?, ?, ?)")
             .Bind(user)
             .Bind(item)
             .Bind(price)
             .Run())
        return BuyOutcome::NoSuchUser;
    if (!t.Commit()) return BuyOutcome::NoSuchUser;
    // Lowered only after the commit succeeds: 100 coins and a price of 30 report 70.
    balance -= price;
    return BuyOutcome::Bought;
}

bool ServiceStore::Bought(int64_t user, int64_t item) {
    std::lock_guard lock(mutex_);
    return Statement(db_, "SELECT 1 FROM purchases WHERE user_id = ? AND item_id = ?").Bind(user).Bind(item).Step();
}

// Returns true only for a user's first like of an item. A repeat hits the primary key, DO NOTHING
// leaves the change count at 0, and like_count is not raised again.
bool ServiceStore::Like(int64_t user, int64_t item) {
    std::lock_guard lock(mutex_);
    Transaction t(db_);
    if (!Statement(db_, "INSERT INTO likes(user_id, item_id) VALUES(?, ?) ON CONFLICT DO NOTHING")
             .Bind(user)
             .Bind(item)
             .Run() ||
        sqlite3_changes(db_) != 1)
        return false;
    if (!Statement(db_, "UPDATE items SET like_count = like_count + 1 WHERE id = ?").Bind(item).Run()) return false;
    return t.Commit();
}

bool ServiceStore::CountDownload(int64_t item) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "UPDATE items SET download = download + 1 WHERE id = ?");
    // An UPDATE that matches no row still runs successfully, so the change count is what reveals
    // an unknown item.
    return s.Bind(item).Run() && sqlite3_changes(db_) == 1;
}

bool ServiceStore::AddReport(int64_t user, const std::string& title, const std::string& content, int64_t now) {
    std::lock_guard lock(mutex_);
    return Statement(db_, "INSERT INTO reports(user_id, title, content, created_at) VALUES(?, ?, ?, ?)")
        .Bind(user)
        .Bind(title)
        .Bind(content)
        .Bind(now)
        .Run();
}

int64_t ServiceStore::ReportCount() {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT COUNT(*) FROM reports");
    return s.Step() ? s.Int(0) : 0;
}

}  // namespace StoreServer
