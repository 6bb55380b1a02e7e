/*
 * Answers the store's HTTP API: Install maps each path to a handler, which checks the caller and
 * the input, calls ServiceStore and replies in JSON or raw bytes. Register, Login and Refresh hand
 * out an access and a refresh token, and Authorized turns the access token of later requests into
 * an account id. Buy and Url hand out signed, expiring links which ItemFile checks without asking
 * for a token. Handlers write no member of the service, so what requests share lives in the store.
 * Every stored time and expiry comes from the one clock in clock_.
 */
#include "server/StoreService.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace StoreServer {

using nlohmann::json;

namespace {

// The dump throws when a string in the body is not valid UTF-8, so text from outside must pass
// IsText before it is stored and later sent back.
void Answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

// Repeats the HTTP status inside the body, as the success answers do. It returns void, which lets
// a handler refuse and leave in one return statement.
void Refuse(httplib::Response& res, int status, const std::string& message) {
    Answer(res, status, json{{"message", message}, {"status", status}});
}

// The errors object maps a field name to its text. Handlers that pass an empty object still send
// the key, so a client can read errors on any 422.
void Invalid(httplib::Response& res, const std::string& message, const json& errors) {
    Answer(res, 422, json{{"message", message}, {"errors", errors}, {"status", 422}});
}

// A missing parameter and an empty one both come back as an empty string. Where the difference
// matters, as in Update and List, the handler asks has_param first.
std::string Param(const httplib::Request& req, const char* name) {
    return req.has_param(name) ? req.get_param_value(name) : std::string();
}

// Folds ASCII letters only and leaves the bytes of multi-byte characters alone. Login uses it so
// that "Bob" and "BOB" count against the same failure key.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

// The store is held by reference and must outlive the service. The base is put directly before
// paths that begin with a slash, so it should not end in one.
StoreService::StoreService(ServiceStore& store, ServiceConfig config, std::string linkKey, std::string base,
                           Clock clock)
    : store_(store),
      config_(std::move(config)),
      linkKey_(std::move(linkKey)),
      base_(std::move(base)),
      clock_(std::move(clock)) {
    // An empty clock falls back to system time in whole seconds since the epoch. A clock passed in
    // must use the same unit, because lifetimes in seconds are added to it and AddCoin divides it
    // by 86400.
    if (!clock_)
        clock_ = [] {
            return static_cast<int64_t>(
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                    .count());
        };
}

// Decodes UTF-8 by hand and counts code points, not bytes, so a limit of 32 admits 32 accented
// letters in 64 bytes. Malformed input fails at the first bad byte, whatever the limit. Empty text
// passes only with allowEmpty.
bool StoreService::IsText(std::string_view text, size_t maxChars, bool allowEmpty) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The leading bits give the length of the sequence. 0xC3 shifted right by 5 is 6, so two
        // bytes; a stray continuation byte such as 0xA9 matches no pattern and gives 0. The bounds
        // test that follows must come before the inner loop, which reads up to len - 1 bytes
        // ahead.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > text.size()) return false;
        // Keeps the payload bits of the first byte; each further byte adds six. For C3 A9 this
        // starts at 3, then 3 * 64 + 0x29 gives 233, which is U+00E9.
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (size_t k = 1; k < len; ++k) {
            unsigned char n = static_cast<unsigned char>(text[i + k]);
            if ((n >> 6) != 0x2) return false;
            cp = (cp << 6) | (n & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are not UTF-8.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        // Newline and tab are the only control characters let through, so a report can have
        // several lines; a zero byte is refused here too.
        if (cp < 0x20 && cp != '\n' && cp != '\t') return false;
        if (cp == 0x7F) return false;
        i += len;
        ++chars;
    }
    if (chars == 0) return allowEmpty;
    return chars <= maxChars;
}

// Reads only the fixed start of the file: 8 signature bytes, then the IHDR chunk with its length
// at 8, type at 12, width at 16 and height at 20. The pixel data is not decoded. maxSide must not
// be negative, since it is compared as unsigned.
bool StoreService::IsSmallPng(std::string_view bytes, int maxSide) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // 33 bytes are the signature plus a whole IHDR chunk (4 length, 4 type, 13 data, 4 checksum).
    // Testing the size first keeps the substr calls and the reads below inside the buffer.
    if (bytes.size() < 33 || bytes.substr(0, 8) != std::string_view(kSignature, 8) || bytes.substr(12, 4) != "IHDR")
        return false;
    // PNG stores numbers with the highest byte first: 00 00 01 2C is 1 * 256 + 44 = 300. The cast
    // to unsigned char stops bytes of 0x80 and up from being sign-extended where char is signed.
    auto be32 = [&](size_t at) {
        return (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
               (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
    };
    uint32_t w = be32(16), h = be32(20);
    return w >= 1 && h >= 1 && w <= static_cast<uint32_t>(maxSide) && h <= static_cast<uint32_t>(maxSide);
}

// Accepts plain decimal digits only: no sign, space or empty text. Leading zeros are fine, so
// "007" gives 7. It also reads limits, pages and expiry times, and each caller applies its own
// range.
std::optional<int64_t> StoreService::ParseId(std::string_view text) {
    // Eighteen digits reach at most 999999999999999999, which fits in int64_t, so the loop below
    // cannot overflow.
    if (text.empty() || text.size() > 18) return std::nullopt;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Signs the item and its expiry together, so neither can be changed in the link without breaking
// the signature. The link names no account, so callers must settle the right to the file first, as
// Buy and Url do.
std::string StoreService::SignedFileLink(int64_t item) const {
    std::string expires = std::to_string(clock_() + kLinkSeconds);
    // ItemFile rebuilds this exact text, for item 7 "items/7/" followed by the expiry. A change to
    // the format must be made in both places or every link is refused.
    std::string sig = ServiceCrypto::Sign(linkKey_, "items/" + std::to_string(item) + "/" + expires);
    return base_ + "/files/items/" + std::to_string(item) + "?expires=" + expires + "&sig=" + sig;
}

// The header holds the bare token. The store knows only digests, so the token is hashed before the
// lookup, and kind 0 keeps a refresh token from passing as an access token. Empty or oversized
// values are dropped before any hashing.
std::optional<int64_t> StoreService::Authorized(const httplib::Request& req) const {
    std::string token = req.get_header_value("AuthorizationApi");
    if (token.empty() || token.size() > 128) return std::nullopt;
    return store_.TokenUser(ServiceCrypto::TokenDigest(token), 0, clock_());
}

// Fills both strings before storing anything, so callers must not send them when this returns
// false. Only the digests are stored, which makes the answer to this request the one chance to
// deliver the tokens.
bool StoreService::IssueTokens(int64_t user, std::string& access, std::string& refresh) {
    access = ServiceCrypto::RandomToken();
    refresh = ServiceCrypto::RandomToken();
    int64_t now = clock_();
    return store_.AddToken(ServiceCrypto::TokenDigest(access), user, 0, now + kAccessSeconds) &&
           store_.AddToken(ServiceCrypto::TokenDigest(refresh), user, 1, now + kRefreshSeconds);
}

namespace {
// Builds the account as clients see it, leaving the password hash out. Here id is a number and
// coin is text, while ItemJson sends ids as text; changing either type changes what clients have
// to parse.
json UserJson(const ServiceStore::User& u, const std::string& base) {
    // Without an avatar the object keeps its full shape with zeros and empty strings, so a client
    // can read every key unconditionally.
    json avatar = {{"size", {{"width", 0}, {"height", 0}}},
                   {"path", ""},
                   {"url", {{"full", ""}, {"small", ""}, {"extra_small", ""}}}};
    if (u.hasAvatar) {
        std::string url = base + "/files/avatars/" + std::to_string(u.id) + ".png";
        avatar["path"] = "avatars/" + std::to_string(u.id) + ".png";
        // One stored PNG serves all three sizes, so the links are the same.
        avatar["url"] = {{"full", url}, {"small", url}, {"extra_small", url}};
    }
    return {{"id", u.id},
            {"name", u.name},
            {"email", u.email},
            {"login_name", u.loginName},
            {"coin", std::to_string(u.coin)},
            {"avatar", avatar}};
}

// The thumbnail links are built from the id alone and must match the thumbs route in Install,
// including the three size names. Whether the image exists shows only when it is fetched.
json ItemJson(const ServiceStore::Item& i, const std::string& base) {
    std::string id = std::to_string(i.id);
    std::string thumbs = base + "/files/thumbs/" + id + "/";
    return {{"id", id},
            {"thumbnail",
             {{"size", {{"width", i.thumbWidth}, {"height", i.thumbHeight}}},
              {"path", "thumbs/" + id},
              {"url",
               {{"full", thumbs + "full.png"},
                {"small", thumbs + "small.png"},
                {"extra_small", thumbs + "extra_small.png"}}}}},
            {"name", i.name},
            {"user_id", std::to_string(i.userId)},
            {"price", i.price},
            {"download", i.download},
            {"like", i.like},
            {"type", i.type},
            {"is_mod_file", i.isModFile},
            {"created_at", i.createdAt},
            {"description", i.description},
            {"user", {{"id", std::to_string(i.userId)}, {"name", i.authorName}}}};
}

/// Checks a new password and its confirmation; the error text, or empty when both are fine.
std::string PasswordError(const std::string& password, const std::string& confirmation) {
    // The upper bound matches the one in Login, which does not look up an account for a longer
    // password. Raising it here alone would create accounts that cannot log in.
    if (password.size() < 6 || password.size() > 128) return "The password must be 6 to 128 characters.";
    if (password != confirmation) return "The password confirmation does not match.";
    return {};
}
}  // namespace

// The handlers capture this, so the service must outlive the server. The patterns capture any
// segment without a slash and leave it to ParseId to narrow it to a number, which turns a
// malformed id into an ordinary refusal by the handler.
void StoreService::Install(httplib::Server& server) {
    server.set_payload_max_length(kMaxBodyBytes);
    // Method, path and status only: queries, headers and bodies may hold secrets or typed text.
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::fprintf(stderr, "%s %s %d\n", req.method.c_str(), req.path.c_str(), res.status);
    });
    // Wraps a member function as the callable httplib expects, so every handler in the table keeps
    // one signature.
    auto bind = [this](void (StoreService::*fn)(const httplib::Request&, httplib::Response&)) {
        return [this, fn](const httplib::Request& req, httplib::Response& res) { (this->*fn)(req, res); };
    };
    server.Post("/api/v1/users/register", bind(&StoreService::Register));
    server.Post("/api/v1/users/login", bind(&StoreService::Login));
    server.Post("/api/v1/users/refresh-token", bind(&StoreService::Refresh));
    server.Post("/api/v1/users/update", bind(&StoreService::Update));
    server.Get("/api/v1/users/info", bind(&StoreService::Info));
    server.Delete("/api/v1/users", bind(&StoreService::Delete));
    server.Post("/api/v1/users/add-coin", bind(&StoreService::AddCoin));
    server.Get("/api/v1/items", bind(&StoreService::List));
    server.Post("/api/v1/items/buy", bind(&StoreService::Buy));
    server.Post(R"(/api/v1/items/like/([^/]+))", bind(&StoreService::Like));
    server.Post(R"(/api/v1/items/download/([^/]+))", bind(&StoreService::Download));
    server.Get(R"(/api/v1/items/url/([^/]+))", bind(&StoreService::Url));
    server.Get(R"(/api/v1/items/check-bought/([^/]+))", bind(&StoreService::CheckBought));
    server.Post("/api/v1/reports", bind(&StoreService::Report));
    server.Get("/jsons/server_mantain.json", [this](const httplib::Request&, httplib::Response& res) {
        Answer(res, 200,
               json{{"maintain", config_.maintain},
                    {"time_start", config_.timeStart},
                    {"time_end", config_.timeEnd},
                    {"message", config_.message}});
    });
    server.Get("/api/client/info", [this](const httplib::Request&, httplib::Response& res) {
        Answer(res, 200, json{{"country", config_.country}});
    });
    server.Get(R"(/files/items/([^/]+))", bind(&StoreService::ItemFile));
    // The pattern admits just the three size names that ItemThumb takes, so the second match can
    // go to the store as it is. Thumbnails and avatars are served without a token.
    server.Get(R"(/files/thumbs/([^/]+)/(full|small|extra_small)\.png)",
               [this](const httplib::Request& req, httplib::Response& res) {
                   auto id = ParseId(req.matches[1].str());
                   auto png = id ? store_.ItemThumb(*id, req.matches[2].str()) : std::nullopt;
                   if (!png) return Refuse(res, 404, "Not found");
                   res.set_content(*png, "image/png");
               });
    server.Get(R"(/files/avatars/([^/]+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
        auto id = ParseId(req.matches[1].str());
        auto png = id ? store_.Avatar(*id) : std::nullopt;
        if (!png) return Refuse(res, 404, "Not found");
        res.set_content(*png, "image/png");
    });
}

// Gathers the errors of all fields before answering, so a form can show them together. The email
// is optional here: an empty one passes, a non-empty one needs an "@".
void StoreService::Register(const httplib::Request& req, httplib::Response& res) {
    std::string name = Param(req, "login_name"), email = Param(req, "email");
    std::string password = Param(req, "password"), confirmation = Param(req, "password_confirmation");
    json errors = json::object();
    if (!IsText(name, 32)) errors["login_name"] = "The login name must be 1 to 32 characters.";
    if (!IsText(email, 254, true) || (!email.empty() && email.find('@') == std::string::npos))
        errors["email"] = "The email is not valid.";
    if (std::string e = PasswordError(password, confirmation); !e.empty()) errors["password"] = e;
    if (!errors.empty()) return Invalid(res, "The given data was invalid.", errors);
    // Spares hashing the password for a name that is plainly taken. It does not reserve the name:
    // of two requests that both get past it, CreateUser refuses the second, hence the same 409
    // below.
    if (store_.LoginNameTaken(name, 0)) return Refuse(res, 409, "The login name has already been taken.");
    std::string hash = ServiceCrypto::HashPassword(password, config_.strength);
    if (hash.empty()) return Refuse(res, 500, "Server error");
    auto id = store_.CreateUser(name, email, hash, clock_());
    if (!id) return Refuse(res, 409, "The login name has already been taken.");
    std::string access, refresh;
    auto user = store_.FindUser(*id);
    // The account is already stored at this point, so a failure here gives a 500 but leaves the
    // account in place.
    if (!user || !IssueTokens(*id, access, refresh)) return Refuse(res, 500, "Server error");
    Answer(res, 200,
           json{{"data",
                 {{"user", UserJson(*user, base_)},
                  {"access_token", access},
                  {"refresh_token", refresh},
                  {"message", "Register success"}}},
                {"status", 200}});
}

void StoreService::Login(const httplib::Request& req, httplib::Response& res) {
    std::string name = Param(req, "login_name"), password = Param(req, "password");
    int64_t now = clock_();
    // Failures are counted by name and by address separately, and reaching the limit on either
    // blocks the login. One covers many addresses trying one name, the other one address trying
    // many names.
    std::string nameKey = "name:" + Lower(name), addrKey = "addr:" + req.remote_addr;
    int64_t since = now - kFailureWindowSeconds;
    // A blocked attempt returns before AddFailure, so it does not prolong the block, which ends as
    // older failures drop out of the sliding window. A successful login does not clear the count.
    if (store_.FailuresSince(nameKey, since) >= kMaxFailures || store_.FailuresSince(addrKey, since) >= kMaxFailures)
        return Refuse(res, 429, "Too many attempts, try again later.");
    auto user = IsText(name, 32) && password.size() <= 128 ? store_.FindUserByLogin(name) : std::nullopt;
    // An unknown name, malformed input and a wrong password share one answer and all count as
    // failures, so the reply does not tell which of them it was.
    if (!user || !ServiceCrypto::VerifyPassword(user->passwordHash, password)) {
        store_.AddFailure(nameKey, now);
        store_.AddFailure(addrKey, now);
        return Refuse(res, 401, "The login name or password is wrong.");
    }
    std::string access, refresh;
    if (!IssueTokens(user->id, access, refresh)) return Refuse(res, 500, "Server error");
    Answer(res, 200,
           json{{"data", {{"access_token", access}, {"refresh_token", refresh}, {"user", UserJson(*user, base_)}}},
                {"status", 200}});
}

// Trades a refresh token for a new pair. The lookup asks for kind 1, so an access token is
// refused, and an account that no longer exists gives 401 as well.
void StoreService::Refresh(const httplib::Request& req, httplib::Response& res) {
    std::string token = Param(req, "token");
    if (token.empty() || token.size() > 128) return Refuse(res, 401, "Unauthenticated");
    std::string digest = ServiceCrypto::TokenDigest(token);
    int64_t now = clock_();
    auto id = store_.TokenUser(digest, 1, now);
    auto user = id ? store_.FindUser(*id) : std::nullopt;
    if (!user) return Refuse(res, 401, "Unauthenticated");
    std::string access = ServiceCrypto::RandomToken(), refresh = ServiceCrypto::RandomToken();
    // The store checks the old token again inside its transaction. When two requests bring the
    // same token, both may pass the lookup above, but only one rotation succeeds and the other
    // gets 401. The new tokens are sent only after that.
    if (!store_.RotateRefresh(digest, user->id, ServiceCrypto::TokenDigest(access), now + kAccessSeconds,
                              ServiceCrypto::TokenDigest(refresh), now + kRefreshSeconds, now))
        return Refuse(res, 401, "Unauthenticated");
    Answer(res, 200,
           json{{"data", {{"access_token", access}, {"refresh_token", refresh}, {"user", UserJson(*user, base_)}}},
                {"status", 200}});
}

// A field left out stays unset in change and keeps its stored value; a field sent empty is
// validated and refused. The avatar comes as a multipart file, the rest as parameters.
void StoreService::Update(const httplib::Request& req, httplib::Response& res) {
    auto id = Authorized(req);
    if (!id) return Refuse(res, 401, "Unauthenticated");
    auto user = store_.FindUser(*id);
    if (!user) return Refuse(res, 401, "Unauthenticated");
    // Everything is checked before anything is stored, and stored in one transaction.
    ServiceStore::AccountChange change;
    if (req.has_file("avatar")) {
        std::string png = req.get_file_value("avatar").content;
        if (!IsSmallPng(png, kMaxAvatarSide))
            return Invalid(res, "The avatar must be a PNG of at most 300 by 300.", {{"avatar", "not a small PNG"}});
        change.avatarPng = png;
    }
    if (req.has_param("email")) {
        std::string email = Param(req, "email");
        if (!IsText(email, 254) || email.find('@') == std::string::npos)
            return Invalid(res, "The given data was invalid.", {{"email", "The email is not valid."}});
        change.email = email;
    }
    if (req.has_param("login_name")) {
        std::string name = Param(req, "login_name");
        if (!IsText(name, 32))
            return Invalid(res, "The given data was invalid.",
                           {{"login_name", "The login name must be 1 to 32 characters."}});
        // Leaves the caller's own account out of the check, so sending the current name again, or
        // the same name in another case, is no conflict.
        if (store_.LoginNameTaken(name, *id)) return Refuse(res, 409, "The login name has already been taken.");
        change.loginName = name;
    }
    if (req.has_param("password")) {
        std::string password = Param(req, "password");
        if (std::string e = PasswordError(password, Param(req, "password_confirmation")); !e.empty())
            return Invalid(res, "The given data was invalid.", {{"password", e}});
        // A valid access token is not enough to set a new password: the old one must be given too.
        // It is checked against the hash read at the start of this request.
        if (!ServiceCrypto::VerifyPassword(user->passwordHash, Param(req, "password_old")))
            return Invalid(res, "The given data was invalid.", {{"password", "The old password is wrong."}});
        std::string hash = ServiceCrypto::HashPassword(password, config_.strength);
        if (hash.empty()) return Refuse(res, 500, "Server error");
        change.passwordHash = hash;
    }
    if (!change.email && !change.loginName && !change.passwordHash && !change.avatarPng)
        return Invalid(res, "Nothing to update.", json::object());
    // The store gives no reason for a failure. With a new login name in the change, a name taken
    // since the check above is the likely cause, so that case answers 409.
    if (!store_.UpdateAccount(*id, change))
        return change.loginName ? Refuse(res, 409, "The login name has already been taken.")
                                : Refuse(res, 500, "Server error");
    // Reads the account again, because the copy loaded at the start still has the old values.
    user = store_.FindUser(*id);
    Answer(res, 200,
           json{{"data", {{"user", UserJson(*user, base_)}, {"message", "Update success"}}}, {"status", 200}});
}

void StoreService::Info(const httplib::Request& req, httplib::Response& res) {
    auto id = Authorized(req);
    auto user = id ? store_.FindUser(*id) : std::nullopt;
    if (!user) return Refuse(res, 401, "Unauthenticated");
    Answer(res, 200, json{{"data", UserJson(*user, base_)}, {"status", 200}});
}

// The account's tokens go with it, so the access token used for this call stops working
// afterwards.
void StoreService::Delete(const httplib::Request& req, httplib::Response& res) {
    auto id = Authorized(req);
    if (!id) return Refuse(res, 401, "Unauthenticated");
    if (!store_.DeleteUser(*id)) return Refuse(res, 500, "Server error");
    Answer(res, 200, json{{"message", "Account deleted"}, {"status", 200}});
}

void StoreService::AddCoin(const httplib::Request& req, httplib::Response& res) {
    auto id = Authorized(req);
    if (!id) return Refuse(res, 401, "Unauthenticated");
    // With exceptions switched off, broken JSON yields a discarded value that is not an object, so
    // the first test below catches it. The tests run left to right, and each one makes the next
    // access valid.
    auto body = json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("quantity") || !body["quantity"].is_number_integer() ||
        body["quantity"].get<int64_t>() < 0)
        return Invalid(res, "The given data was invalid.", {{"quantity", "A whole number of 0 or more."}});
    // Dividing by 86400 numbers the days since the epoch, changing at midnight UTC: second 86399
    // is day 0, 86400 is day 1. The store trims the credit to what is left of the day's cap, so
    // asking for 50 with 30 left adds 30 and still answers 200. A quantity of 0 just returns the
    // balance.
    auto balance = store_.AddCoins(*id, body["quantity"].get<int64_t>(), clock_() / 86400, kDailyCoinCap);
    if (!balance) return Refuse(res, 500, "Server error");
    Answer(res, 200,
           json{{"data", {{"message", "Coins added"}, {"user", {{"id", std::to_string(*id)}, {"coin", *balance}}}}},
                {"status", 200}});
}

// Needs no token. Parameters not sent keep the defaults of ListQuery, and all bad ones are
// reported together before the store is asked.
void StoreService::List(const httplib::Request& req, httplib::Response& res) {
    ServiceStore::ListQuery q;
    json errors = json::object();
    if (req.has_param("limit")) {
        auto limit = ParseId(Param(req, "limit"));
        if (!limit || *limit < 1 || *limit > 50) errors["limit"] = "1 to 50";
        else q.limit = static_cast<int>(*limit);
    }
    if (req.has_param("page")) {
        auto page = ParseId(Param(req, "page"));
        // With limit at most 50 and page at most 100000, the cast is exact and their product stays
        // at or below 5000000, well within int.
        if (!page || *page < 1 || *page > 100000) errors["page"] = "1 or more";
        else q.page = static_cast<int>(*page);
    }
    if (req.has_param("order_by")) {
        std::string order = Param(req, "order_by");
        // Accepts a plus sign as a space, so "id+desc" and "id desc" are the same ordering.
        for (char& c : order)
            if (c == '+') c = ' ';
        // The text must equal one of these entries exactly, case and spacing included, and only
        // the enum value goes on to the store. A new ordering needs an entry here and a value in
        // Order.
        static const std::pair<const char*, ServiceStore::Order> kOrders[] = {
            {"is_hot desc,id desc", ServiceStore::Order::HotThenNewest},
            {"trending desc", ServiceStore::Order::Trending},
            {"id desc", ServiceStore::Order::Newest},
            {"download desc", ServiceStore::Order::MostDownloaded},
            {"like desc", ServiceStore::Order::MostLiked}};
        bool known = false;
        for (auto& [text, value] : kOrders)
            if (order == text) {
                q.order = value;
                known = true;
            }
        if (!known) errors["order_by"] = "not an ordering of the list";
    }
    // Reads "word number": "type+5" becomes "type 5", the prefix "type " is cut and ParseId gives
    // 5. Another word, a missing number or trailing text gives nothing, which the callers report
    // as an error.
    auto numberAfter = [&](const char* field, const char* word) -> std::optional<int64_t> {
        std::string v = Param(req, field);
        for (char& c : v)
            if (c == '+') c = ' ';
        std::string prefix = std::string(word) + " ";
        if (v.rfind(prefix, 0) != 0) return std::nullopt;
        return ParseId(std::string_view(v).substr(prefix.size()));
    };
    if (req.has_param("where")) {
        auto type = numberAfter("where", "type");
        if (!type || *type < 1 || *type > 11) errors["where"] = "type 1 to 11";
        else q.type = type;
    }
    if (req.has_param("where_less")) {
        auto version = numberAfter("where_less", "version");
        if (!version) errors["where_less"] = "version and a number";
        else q.versionBelow = version;
    }
    if (req.has_param("keyword")) {
        q.keyword = Param(req, "keyword");
        if (!IsText(q.keyword, 64, true)) errors["keyword"] = "at most 64 characters";
    }
    if (!errors.empty()) return Invalid(res, "The given data was invalid.", errors);
    json items = json::array();
    for (auto& item : store_.ListItems(q)) items.push_back(ItemJson(item, base_));
    Answer(res, 200, json{{"data", {{"current_page", q.page}, {"data", items}}}, {"status", 200}});
}

// The price is not taken from the request; the store reads it and charges it in one transaction.
void StoreService::Buy(const httplib::Request& req, httplib::Response& res) {
    auto user = Authorized(req);
    if (!user) return Refuse(res, 401, "Unauthenticated");
    auto item = ParseId(Param(req, "item_id"));
    if (!item) return Invalid(res, "The given data was invalid.", {{"item_id", "an item id"}});
    int64_t balance = 0;
    switch (store_.Buy(*user, *item, balance)) {
        case ServiceStore::BuyOutcome::Bought:
        // Buying an owned item again counts as success and gives a fresh link, so a client that
        // lost the first answer can simply repeat the call.
        case ServiceStore::BuyOutcome::AlreadyOwned:
            break;
        case ServiceStore::BuyOutcome::TooFewCoins:
            return Refuse(res, 402, "Not enough coins");
        case ServiceStore::BuyOutcome::NoSuchItem:
            return Refuse(res, 404, "Not found");
        case ServiceStore::BuyOutcome::NoSuchUser:
            return Refuse(res, 401, "Unauthenticated");
    }
    Answer(
        res, 200,
        json{{"data", {{"message", "Buy success"}, {"coin", std::to_string(balance)}, {"url", SignedFileLink(*item)}}},
             {"status", 200}});
}

void StoreService::Like(const httplib::Request& req, httplib::Response& res) {
    auto user = Authorized(req);
    if (!user) return Refuse(res, 401, "Unauthenticated");
    auto item = ParseId(req.matches[1].str());
    // Checking the item first leaves "liked before" as the meaning of a false from Like below.
    if (!item || !store_.FindItem(*item)) return Refuse(res, 404, "Not found");
    // Below 400 but not 200: the client tells the player the item was liked before.
    if (!store_.Like(*user, *item)) return Answer(res, 208, json{{"message", "Already liked"}, {"status", 208}});
    Answer(res, 200, json{{"message", "Liked"}, {"status", 200}});
}

// Only raises the counter; the bytes come from ItemFile. Any valid access token will do, and the
// account is not recorded.
void StoreService::Download(const httplib::Request& req, httplib::Response& res) {
    if (!Authorized(req)) return Refuse(res, 401, "Unauthenticated");
    auto item = ParseId(req.matches[1].str());
    if (!item || !store_.CountDownload(*item)) return Refuse(res, 404, "Not found");
    Answer(res, 200, json{{"message", "Counted"}, {"status", 200}});
}

void StoreService::Url(const httplib::Request& req, httplib::Response& res) {
    auto user = Authorized(req);
    if (!user) return Refuse(res, 401, "Unauthenticated");
    auto id = ParseId(req.matches[1].str());
    auto item = id ? store_.FindItem(*id) : std::nullopt;
    if (!item) return Refuse(res, 404, "Not found");
    // Free items need no purchase, so the purchase is looked up only for a price above 0.
    if (item->price > 0 && !store_.Bought(*user, item->id)) return Refuse(res, 403, "Not bought");
    Answer(res, 200, json{{"status", 200}, {"data", {{"url", SignedFileLink(item->id)}}}});
}

void StoreService::CheckBought(const httplib::Request& req, httplib::Response& res) {
    auto user = Authorized(req);
    if (!user) return Refuse(res, 401, "Unauthenticated");
    auto id = ParseId(req.matches[1].str());
    if (!id || !store_.FindItem(*id)) return Refuse(res, 404, "Not found");
    // Reports the recorded purchase and ignores the price: a free item that was never bought gives
    // false here although Url still hands out its link.
    Answer(res, 200, json{{"data", {{"status", store_.Bought(*user, *id)}}}, {"status", 200}});
}

void StoreService::Report(const httplib::Request& req, httplib::Response& res) {
    auto user = Authorized(req);
    if (!user) return Refuse(res, 401, "Unauthenticated");
    std::string title = Param(req, "title"), content = Param(req, "content");
    json errors = json::object();
    if (!IsText(title, 64)) errors["title"] = "1 to 64 characters";
    if (!IsText(content, 2000)) errors["content"] = "1 to 2000 characters";
    if (!errors.empty()) return Invalid(res, "The given data was invalid.", errors);
    if (!store_.AddReport(*user, title, content, clock_())) return Refuse(res, 500, "Server error");
    Answer(res, 200, json{{"message", "Report stored"}, {"status", 200}});
}

void StoreService::ItemFile(const httplib::Request& req, httplib::Response& res) {
    auto id = ParseId(req.matches[1].str());
    auto expires = ParseId(Param(req, "expires"));
    std::string sig = Param(req, "sig");
    // The tests stop at the first failure, and the file is read only after all pass. A link with
    // expiry 1000 works at second 999 and is refused at 1000. The signed text is rebuilt from the
    // parsed numbers, which gives the same plain digits SignedFileLink wrote.
    if (!id || !expires || *expires <= clock_() ||
        !ServiceCrypto::VerifySignature(linkKey_, "items/" + std::to_string(*id) + "/" + std::to_string(*expires), sig))
        return Refuse(res, 403, "Forbidden");
    auto file = store_.ItemFile(*id);
    if (!file) return Refuse(res, 404, "Not found");
    res.set_content(*file, "application/octet-stream");
}

}  // namespace StoreServer
