/*
 * Runs the store's HTTP service inside the test process, backed by a SQLite file in a temporary
 * folder, and checks its statuses, its JSON answers and what ends up stored. In the fixture tests
 * a request travels from the client to a server thread, through the service's handlers and into
 * the store, which some tests also read directly to confirm an effect. Time comes from an atomic
 * counter that the tests push forward, so expiry and daily limits need no waiting. Set-up has a
 * fixed order, since links contain the port and the handlers must exist before listening begins.
 * The closing tests use no server and check the key file and the input parsers alone.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "server/ServiceCrypto.h"
#include "server/ServiceSeed.h"
#include "server/ServiceStore.h"
#include "server/StoreService.h"

using namespace StoreServer;
using nlohmann::json;

namespace {

// Builds the start of a PNG: signature, header chunk length 13, the chunk name, then width, height
// and format bytes. It adds up to 16 + 8 + 5 + 8 = 37 bytes and holds no pixels, so tests that
// expect it to be accepted depend on the header only.
std::string TinyPng(uint32_t w, uint32_t h) {
    // The explicit length 16 is needed because the literal contains zero bytes, at which a plain C
    // string would end.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores sizes with the high byte first: 301 becomes 00 00 01 2D.
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) png.push_back(static_cast<char>((v >> s) & 0xFF));
    png += std::string("\x08\x06\0\0\0", 5) + std::string(8, '\0');
    return png;
}

/// The service in this process on 127.0.0.1 and a free port, on a clock the test sets.
class StoreServiceTest : public ::testing::Test {
protected:
    // A failed assertion here skips the test body but not TearDown, so TearDown has to cope with a
    // half-built fixture.
    void SetUp() override {
        ASSERT_TRUE(ServiceCrypto::Init());
        // Process id and test name together keep test processes that run side by side out of each
        // other's database.
        folder_ =
            std::filesystem::temp_directory_path() / ("store-service-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a leftover folder is cleared first; an old
        // database would bring its users and items along.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        ASSERT_TRUE(store_.Open((folder_ / "store.db").string())) << store_.error();
        ServiceConfig config;
        config.strength = ServiceCrypto::Strength::Min;
        config.country = "VN";
        config.maintain = true;
        config.message = "Back soon";
        key_ = ServiceCrypto::NewKey();
        // Binding comes before the service is built because the service is given the base address
        // of its links, port included.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        // The clock is read through a callback on each use, so a later change to clock_ reaches
        // the running service.
        service_ = std::make_unique<StoreService>(store_, config, key_, "http://127.0.0.1:" + std::to_string(port_),
                                                  [this] { return clock_.load(); });
        // Handlers go in before the server starts listening; otherwise an early request could find
        // no route.
        service_->Install(server_);
        // listen_after_bind() blocks until the server stops, hence its own thread. The loop after
        // it holds the test back until the server is running.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
        // The author is created straight in the store with an unusable password hash. The name
        // "Maker" is therefore taken in every fixture test, which the rename test relies on.
        int64_t author = *store_.CreateUser("Maker", "", ServiceCrypto::UnusablePasswordHash(), 0);
        // The free item is added first and so gets the lower id; the list test depends on that
        // order.
        freeItem_ = AddItem(author, "Free Tomato", 0, 1);
        paidItem_ = AddItem(author, "Shotgun Deluxe", 30, 3);
    }
    void TearDown() override {
        // Stopping has to come before the join, since the thread only returns once listening ends.
        server_.stop();
        // The thread may never have started if SetUp failed early, and joining such a thread would
        // throw.
        if (thread_.joinable()) thread_.join();
        client_.reset();
        std::filesystem::remove_all(folder_);
    }

    // Puts an item into the store without going through HTTP. The file body contains the name, so
    // a download shows which item it came from, and the three thumbnail sizes share the same
    // bytes.
    int64_t AddItem(int64_t author, const std::string& name, int64_t price, int64_t type) {
        ServiceStore::NewItem item;
        item.userId = author;
        item.name = name;
        item.description = "made for tests";
        item.price = price;
        item.type = type;
        item.file = "{\"file\":\"" + name + "\"}";
        item.thumbFull = item.thumbSmall = item.thumbExtraSmall = TinyPng(64, 64);
        item.thumbWidth = item.thumbHeight = 64;
        return store_.AddItem(item, clock_);
    }

    // Sends a form. An empty token leaves the header out altogether, which is how tests make an
    // anonymous request. The result is false when no answer arrived, so callers that use it
    // directly count on the server responding.
    httplib::Result Post(const std::string& path, const httplib::Params& form, const std::string& token = "") {
        httplib::Headers h{{"Accept", "application/json"}};
        if (!token.empty()) h.emplace("AuthorizationApi", token);
        return client_->Post(path.c_str(), h, form);
    }
    // Takes the body as raw text so that malformed JSON can be sent too.
    httplib::Result PostJson(const std::string& path, const std::string& body, const std::string& token) {
        return client_->Post(path.c_str(), httplib::Headers{{"AuthorizationApi", token}}, body, "application/json");
    }
    httplib::Result Get(const std::string& path, const std::string& token = "") {
        httplib::Headers h;
        if (!token.empty()) h.emplace("AuthorizationApi", token);
        return client_->Get(path.c_str(), h);
    }
    /// Registers and answers the register record's data.
    json Register(const std::string& name, const std::string& password = "secret12") {
        auto r = Post("/api/v1/users/register",
                      {{"login_name", name}, {"password", password}, {"password_confirmation", password}});
        // ASSERT macros cannot be used in a function that returns a value, so this records the
        // failure and the next line leaves with a null record.
        EXPECT_TRUE(r);
        if (!r) return {};
        EXPECT_EQ(r->status, 200) << r->body;
        return json::parse(r->body)["data"];
    }
    // Reads the balance through the service. It arrives as a string and is converted; a refusal or
    // a missing answer gives -1, which no test expects as a balance.
    int64_t Balance(const std::string& token) {
        auto r = Get("/api/v1/users/info", token);
        return r && r->status == 200 ? std::stoll(json::parse(r->body)["data"]["coin"].get<std::string>()) : -1;
    }

    std::filesystem::path folder_;
    ServiceStore store_;
    std::string key_;
    // In seconds. It is atomic because the server's threads read it while the test thread moves
    // it.
    std::atomic<int64_t> clock_{1'800'000'000};
    httplib::Server server_;
    int port_ = 0;
    // Declared after the store, the clock and the server, so it is destroyed before them.
    std::unique_ptr<StoreService> service_;
    std::thread thread_;
    std::unique_ptr<httplib::Client> client_;
    int64_t freeItem_ = 0, paidItem_ = 0;
};

TEST_F(StoreServiceTest, RegisterLoginAndRefreshRotateTheTokens) {
    json reg = Register("Player1");
    EXPECT_EQ(reg["user"]["name"], "Player1");
    // A user id is a JSON number here, whereas the list test finds item ids sent as strings.
    EXPECT_TRUE(reg["user"]["id"].is_number_integer());
    std::string access = reg["access_token"], refresh = reg["refresh_token"];
    EXPECT_EQ(access.size(), 64u);
    EXPECT_NE(access, refresh);
    EXPECT_EQ(Balance(access), 0);

    // The account was registered as "Player1", so this login also shows that the case of the name
    // does not matter.
    auto login = Post("/api/v1/users/login", {{"login_name", "player1"}, {"password", "secret12"}});
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status, 200);
    EXPECT_EQ(json::parse(login->body)["data"]["user"]["coin"], "0");

    // Refreshing needs only the refresh token; no access token goes with it.
    auto refreshed = Post("/api/v1/users/refresh-token", {{"token", refresh}});
    ASSERT_TRUE(refreshed);
    ASSERT_EQ(refreshed->status, 200);
    json data = json::parse(refreshed->body)["data"];
    EXPECT_NE(data["refresh_token"], refresh);
    EXPECT_EQ(Balance(data["access_token"]), 0);
    // The old refresh token was replaced.
    EXPECT_EQ(Post("/api/v1/users/refresh-token", {{"token", refresh}})->status, 401);
    // The replacement must still work after the old token was tried, so reusing an old token does
    // not cancel its successor.
    EXPECT_EQ(Post("/api/v1/users/refresh-token", {{"token", data["refresh_token"].get<std::string>()}})->status, 200);
}

TEST_F(StoreServiceTest, RefusesInvalidRegistrationsAndTakenNames) {
    // Has to exist before the cases run: the first one asks for the same name in lower case and
    // expects 409.
    Register("Taken");
    struct Case {
        httplib::Params form;
        int status;
    };
    // The cases cover a taken name, a 3-character password, a confirmation that differs, an empty
    // name, a 33-character name, a name that is not valid UTF-8, an email without an at sign and a
    // 129-character password.
    const Case cases[] = {
        {{{"login_name", "taken"}, {"password", "secret12"}, {"password_confirmation", "secret12"}}, 409},
        {{{"login_name", "Short"}, {"password", "abc"}, {"password_confirmation", "abc"}}, 422},
        {{{"login_name", "Mismatch"}, {"password", "secret12"}, {"password_confirmation", "secret13"}}, 422},
        {{{"login_name", ""}, {"password", "secret12"}, {"password_confirmation", "secret12"}}, 422},
        {{{"login_name", std::string(33, 'a')}, {"password", "secret12"}, {"password_confirmation", "secret12"}}, 422},
        {{{"login_name", "Bad\xff\xfe"}, {"password", "secret12"}, {"password_confirmation", "secret12"}}, 422},
        {{{"login_name", "Mail"},
          {"email", "no-at-sign"},
          {"password", "secret12"},
          {"password_confirmation", "secret12"}},
         422},
        {{{"login_name", std::string(128, 'p')},
          {"password", std::string(129, 'p')},
          {"password_confirmation", std::string(129, 'p')}},
         422},
    };
    for (auto& c : cases) {
        auto r = Post("/api/v1/users/register", c.form);
        ASSERT_TRUE(r);
        // The form is sorted by key, so a failure is labelled with the login name, except in the
        // case with an email, where "email" sorts first.
        EXPECT_EQ(r->status, c.status) << c.form.begin()->second;
        // Invalid input must come with a text message and an errors object; the 409 answer is not
        // held to that form.
        if (c.status == 422) {
            json body = json::parse(r->body);
            EXPECT_TRUE(body["message"].is_string());
            EXPECT_TRUE(body["errors"].is_object());
        }
    }
}

TEST_F(StoreServiceTest, ExpiredAccessTokenAndMissingTokenAre401) {
    std::string access = Register("Sleeper")["access_token"];
    EXPECT_EQ(Balance(access), 0);
    // One second past the lifetime, so the token used successfully just above is now too old.
    clock_ += StoreService::kAccessSeconds + 1;
    EXPECT_EQ(Get("/api/v1/users/info", access)->status, 401);
    for (const char* path : {"/api/v1/users/info", "/api/v1/items/url/1", "/api/v1/items/check-bought/1"})
        EXPECT_EQ(Get(path, "")->status, 401) << path;
    // This token has the right length of 64 characters but was never issued, so it must fail on
    // lookup and not on its form.
    EXPECT_EQ(Get("/api/v1/users/info", std::string(64, '0'))->status, 401);
}

TEST_F(StoreServiceTest, TheEleventhFailedLoginIsRefusedForTheWindow) {
    Register("Target", "rightpass");
    // Ten wrong passwords still get the ordinary 401, which pins the limit: refusal starts with
    // the eleventh attempt.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Post("/api/v1/users/login", {{"login_name", "Target"}, {"password", "wrong!"}})->status, 401);
    // Even the right password waits out the window.
    EXPECT_EQ(Post("/api/v1/users/login", {{"login_name", "Target"}, {"password", "rightpass"}})->status, 429);
    // Once the window has passed, the earlier failures no longer count and the same password is
    // accepted.
    clock_ += StoreService::kFailureWindowSeconds + 1;
    EXPECT_EQ(Post("/api/v1/users/login", {{"login_name", "Target"}, {"password", "rightpass"}})->status, 200);
}

TEST_F(StoreServiceTest, AddCoinCapsTheDayAndRefusesBadQuantities) {
    std::string access = Register("Earner")["access_token"];
    struct Case {
        std::string body;
        int status;
        int64_t balance;
    };
    // The cases run in order on one account, so each balance builds on the one before. The day's
    // limit is 250: at 230 a request for 50 adds only 20, and the next one adds nothing yet still
    // answers 200. Zero is a valid quantity; negative, fractional, quoted and unparsable ones are
    // not.
    const Case cases[] = {
        {R"({"quantity":50})", 200, 50},   {R"({"quantity":-5})", 422, 50},  {R"({"quantity":2.5})", 422, 50},
        {R"({"quantity":"9"})", 422, 50},  {R"({"quantity":0})", 200, 50},   {"not json", 422, 50},
        {R"({"quantity":180})", 200, 230}, {R"({"quantity":50})", 200, 250}, {R"({"quantity":50})", 200, 250},
    };
    for (auto& c : cases) {
        auto r = PostJson("/api/v1/users/add-coin", c.body, access);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status) << c.body;
        if (c.status == 200) {
            // The coin is a number in this answer, while login, buying and the user info send it
            // as a string.
            EXPECT_EQ(json::parse(r->body)["data"]["user"]["coin"], c.balance) << c.body;
        }
        // Read back after refused requests as well, to show that they left the balance alone.
        EXPECT_EQ(Balance(access), c.balance) << c.body;
    }
    // A new day, and a new login since the access token has expired meanwhile.
    clock_ += 86400;
    auto login = Post("/api/v1/users/login", {{"login_name", "Earner"}, {"password", "secret12"}});
    access = json::parse(login->body)["data"]["access_token"];
    auto next = PostJson("/api/v1/users/add-coin", R"({"quantity":20})", access);
    // 250 from the first day plus 20: the allowance starts afresh while the balance carries over.
    EXPECT_EQ(json::parse(next->body)["data"]["user"]["coin"], 270);
}

TEST_F(StoreServiceTest, BuyingIsAtomicAndIdempotentAndGatesTheFile) {
    std::string access = Register("Buyer")["access_token"];
    std::string id = std::to_string(paidItem_);
    // Without a purchase the file link is withheld with 403; the same request succeeds further
    // down, once the item is bought.
    EXPECT_EQ(Get("/api/v1/items/url/" + id, access)->status, 403);
    // The balance is 0 and the price 30, so payment is refused, and the next line makes sure
    // nothing was deducted.
    EXPECT_EQ(Post("/api/v1/items/buy", {{"item_id", id}}, access)->status, 402);
    EXPECT_EQ(Balance(access), 0);
    PostJson("/api/v1/users/add-coin", R"({"quantity":50})", access);

    auto first = Post("/api/v1/items/buy", {{"item_id", id}}, access);
    ASSERT_EQ(first->status, 200);
    // 50 coins minus the price of 30 leaves 20.
    EXPECT_EQ(json::parse(first->body)["data"]["coin"], "20");
    // Buying again succeeds without charging again, so a client may repeat a request whose answer
    // it lost.
    auto again = Post("/api/v1/items/buy", {{"item_id", id}}, access);
    ASSERT_EQ(again->status, 200);
    EXPECT_EQ(json::parse(again->body)["data"]["coin"], "20");
    EXPECT_EQ(Balance(access), 20);
    EXPECT_EQ(json::parse(Get("/api/v1/items/check-bought/" + id, access)->body)["data"]["status"], true);

    auto url = Get("/api/v1/items/url/" + id, access);
    ASSERT_EQ(url->status, 200);
    std::string link = json::parse(url->body)["data"]["url"];
    // The link is absolute, but the client already knows the host, so only the part from /files/
    // on is requested.
    std::string path = link.substr(link.find("/files/"));
    // No token is sent: the signed link alone opens the file.
    auto file = Get(path);
    ASSERT_EQ(file->status, 200);
    EXPECT_EQ(file->body, "{\"file\":\"Shotgun Deluxe\"}");

    // A free item needs no purchase.
    EXPECT_EQ(Get("/api/v1/items/url/" + std::to_string(freeItem_), access)->status, 200);
    // The fixture holds just two items, so 999 names none.
    EXPECT_EQ(Post("/api/v1/items/buy", {{"item_id", "999"}}, access)->status, 404);
}

TEST_F(StoreServiceTest, TamperedOrExpiredLinksAre403) {
    // Taken directly from the service, so no account or purchase is involved.
    std::string link = service_->SignedFileLink(freeItem_);
    std::string path = link.substr(link.find("/files/"));
    EXPECT_EQ(Get(path)->status, 200);
    std::string otherItem = path;
    // The first match is the id in the path, as no digit comes before it. The signature still
    // belongs to the free item and must not open the paid one.
    otherItem.replace(otherItem.find(std::to_string(freeItem_)), std::to_string(freeItem_).size(),
                      std::to_string(paidItem_));
    std::string badSig = path;
    // Picks a character that is sure to differ from the present one, so the signature really
    // changes.
    badSig.back() = badSig.back() == '0' ? '1' : '0';
    for (const std::string& p :
         {otherItem, badSig, path.substr(0, path.find('?')), std::string("/files/items/1?expires=99999999999&sig=zz")})
        EXPECT_EQ(Get(p)->status, 403) << p;
    // The link that worked above is unchanged; only the clock has moved past its lifetime.
    clock_ += StoreService::kLinkSeconds + 1;
    EXPECT_EQ(Get(path)->status, 403);
}

TEST_F(StoreServiceTest, ASecondLikeIsBelow400ButNot200) {
    std::string access = Register("Fan")["access_token"];
    std::string path = "/api/v1/items/like/" + std::to_string(freeItem_);
    EXPECT_EQ(Post(path, {}, access)->status, 200);
    auto second = Post(path, {}, access);
    // The repeat gets a success status of its own, and the stored count checked next stays at 1.
    EXPECT_EQ(second->status, 208);
    EXPECT_EQ(store_.FindItem(freeItem_)->like, 1);
}

TEST_F(StoreServiceTest, AvatarMustBeASmallPng) {
    std::string access = Register("Face")["access_token"];
    // Uploads the bytes as a multipart form and returns the status. File name and type claim PNG
    // each time, so only the content can make the difference.
    auto upload = [&](const std::string& bytes) {
        httplib::MultipartFormDataItems items{{"avatar", bytes, "avatar.png", "image/png"}};
        return client_->Post("/api/v1/users/update", httplib::Headers{{"AuthorizationApi", access}}, items)->status;
    };
    // At 42 bytes this is longer than a TinyPng, so it is not refused for being shorter than one.
    EXPECT_EQ(upload("GIF89a not a png at all, really not at all"), 422);
    // One pixel too wide; the next line shows that exactly 300 by 300 is still accepted.
    EXPECT_EQ(upload(TinyPng(301, 20)), 422);
    EXPECT_EQ(upload(TinyPng(300, 300)), 200);
    json info = json::parse(Get("/api/v1/users/info", access)->body)["data"];
    std::string full = info["avatar"]["url"]["full"];
    // The stored avatar comes back byte for byte, and without a token.
    EXPECT_EQ(Get(full.substr(full.find("/files/")))->body, TinyPng(300, 300));
}

TEST_F(StoreServiceTest, PasswordChangeChecksTheOldOne) {
    std::string access = Register("Changer", "firstpass")["access_token"];
    // Tries to set the same new password with a given old one and returns the status.
    auto change = [&](const char* old) {
        return Post("/api/v1/users/update",
                    {{"password", "secondpass"}, {"password_confirmation", "secondpass"}, {"password_old", old}},
                    access)
            ->status;
    };
    EXPECT_EQ(change("guess!"), 422);
    EXPECT_EQ(change("firstpass"), 200);
    EXPECT_EQ(Post("/api/v1/users/login", {{"login_name", "Changer"}, {"password", "secondpass"}})->status, 200);
    // The access token from before the password change still works. "Maker" is the fixture's
    // author, so the name is taken.
    EXPECT_EQ(Post("/api/v1/users/update", {{"login_name", "Maker"}}, access)->status, 409);
    EXPECT_EQ(Post("/api/v1/users/update", {{"login_name", "Renamed"}}, access)->status, 200);
    // A refused part leaves the other parts of the same update unstored.
    EXPECT_EQ(Post("/api/v1/users/update", {{"email", "new@example.org"}, {"login_name", "Maker"}}, access)->status,
              409);
    // Looked up by the new name, which also proves that the rename was stored. The email is still
    // empty, as it was at registration.
    EXPECT_EQ(store_.FindUserByLogin("Renamed")->email, "");
}

TEST_F(StoreServiceTest, DeletingTheAccountEndsItsTokens) {
    std::string access = Register("Leaver")["access_token"];
    EXPECT_EQ(client_->Delete("/api/v1/users", httplib::Headers{{"AuthorizationApi", access}})->status, 200);
    // The clock has not moved, so the token fails because the account is gone and not because of
    // its age.
    EXPECT_EQ(Get("/api/v1/users/info", access)->status, 401);
    // A deleted account answers like a wrong password, with 401.
    EXPECT_EQ(Post("/api/v1/users/login", {{"login_name", "Leaver"}, {"password", "secret12"}})->status, 401);
}

TEST_F(StoreServiceTest, ListsOrdersFiltersAndSearches) {
    // Fetches a list with extra query parts and returns the item names in the order received. No
    // token is sent, and a plus sign in the query stands for a space.
    auto names = [&](const std::string& query) {
        std::vector<std::string> out;
        auto r = Get("/api/v1/items?fields=&with=user+id,name" + query);
        EXPECT_EQ(r->status, 200) << query << r->body;
        json body = json::parse(r->body);
        for (auto& i : body["data"]["data"]) out.push_back(i["name"]);
        return out;
    };
    using V = std::vector<std::string>;
    // The paid item was added later, has the higher id and so comes first. The brackets around V
    // keep the macro from splitting its arguments at the comma.
    EXPECT_EQ(names("&limit=8&page=1&where_less=version+100&order_by=id+desc"), (V{"Shotgun Deluxe", "Free Tomato"}));
    EXPECT_EQ(names("&limit=8&page=1&order_by=is_hot+desc,id+desc&where=type+3"), V{"Shotgun Deluxe"});
    // Pages count from 1: with one item per page, page 2 holds the second item.
    EXPECT_EQ(names("&limit=1&page=2&order_by=id+desc"), V{"Free Tomato"});
    // The search ignores case, as "TOMATO" finds "Free Tomato".
    EXPECT_EQ(names("&limit=8&page=1&keyword=TOMATO&search_by=item"), V{"Free Tomato"});
    EXPECT_EQ(names("&limit=8&page=1&where_less=version+1"), V{});

    auto r = Get("/api/v1/items?limit=8&page=1&order_by=id+desc");
    // Index 1 is the free item, because the order is by descending id.
    json item = json::parse(r->body)["data"]["data"][1];
    EXPECT_EQ(item["id"], std::to_string(freeItem_));
    EXPECT_EQ(item["user"]["name"], "Maker");
    EXPECT_EQ(item["price"], 0);
    std::string small = item["thumbnail"]["url"]["small"];
    EXPECT_EQ(Get(small.substr(small.find("/files/")))->body, TinyPng(64, 64));
}

// Outside input changes no statement and reaches no file: each is refused or finds nothing, and
// the items stay as they were.
TEST_F(StoreServiceTest, HostileInputsChangeNothing) {
    std::string access = Register("Mallory")["access_token"];
    // Covers SQL in parameters, unlisted sort fields, limits of 0 and 51, bytes that are not
    // UTF-8, and paths. In the paths %2F is an encoded slash, so they only become steps to another
    // folder if the service decodes and follows them.
    const char* gets[] = {
        "/api/v1/items?keyword=%27%3B%20DROP%20TABLE%20items%3B--",
        "/api/v1/items?order_by=id%3B%20DELETE%20FROM%20items",
        "/api/v1/items?order_by=name+desc",
        "/api/v1/items?where=type+1%20OR%201%3D1",
        "/api/v1/items?limit=51",
        "/api/v1/items?limit=0",
        "/api/v1/items?keyword=%FF%FE",
        "/api/v1/items?keyword=%25",  // a wildcard matches only itself
        "/api/v1/items?keyword=_",
        "/api/v1/items/url/1%2F..%2F2",
        "/api/v1/items/url/..%2F..%2Fetc%2Fpasswd",
        "/files/thumbs/..%2F1/full.png",
        "/files/avatars/..%2Fstore.db.png",
        "/files/items/1%2F..%2F2?expires=1&sig=0",
    };
    for (const char* path : gets) {
        auto r = Get(path, access);
        ASSERT_TRUE(r) << path;
        // A 200 counts only with an empty list, so a wildcard or an added condition that matched
        // an item would fail here.
        EXPECT_TRUE(r->status == 422 || r->status == 404 || r->status == 403 ||
                    (r->status == 200 && json::parse(r->body)["data"]["data"].empty()))
            << path << " " << r->status;
    }
    // The id must be a number as a whole; leading digits are not enough.
    EXPECT_EQ(Post("/api/v1/items/buy", {{"item_id", "1 OR 1=1"}}, access)->status, 422);
    EXPECT_EQ(Post("/api/v1/reports?title=x&content=%FF", {}, access)->status, 422);
    // Ten bytes over the limit. The answer is 413 and not the 422 for bad JSON, so size is judged
    // before content.
    EXPECT_EQ(PostJson("/api/v1/users/add-coin", std::string(StoreService::kMaxBodyBytes + 10, ' '), access)->status,
              413);
    EXPECT_EQ(Post("/api/v1/users/login", {{"login_name", "' OR '1'='1"}, {"password", "' OR '1'='1"}})->status, 401);
    // Both items must still be listed after all of the above.
    EXPECT_EQ(store_.ListItems({}).size(), 2u);
    EXPECT_EQ(store_.FindItem(freeItem_)->name, "Free Tomato");
}

TEST_F(StoreServiceTest, ReportsArriveWholeAndAreLengthChecked) {
    std::string access = Register("Reporter")["access_token"];
    // The encoded %26 belongs to the value and must not start a new parameter. The form is empty;
    // title and content travel in the query.
    EXPECT_EQ(Post("/api/v1/reports?title=A%20%26%20B&content=x%26y%20z", {}, access)->status, 200);
    EXPECT_EQ(Post("/api/v1/reports?title=" + std::string(65, 't') + "&content=x", {}, access)->status, 422);
    EXPECT_EQ(Post("/api/v1/reports?title=t&content=x", {}, "")->status, 401);
    // Only the first report was stored; the one with a 65-character title and the anonymous one
    // left nothing behind.
    EXPECT_EQ(store_.ReportCount(), 1);
}

TEST_F(StoreServiceTest, NoticeAndCountryComeFromTheConfig) {
    // Both addresses answer without a token, with the values SetUp put into the config.
    json notice = json::parse(Get("/jsons/server_mantain.json")->body);
    EXPECT_EQ(notice["maintain"], true);
    EXPECT_EQ(notice["message"], "Back soon");
    EXPECT_EQ(json::parse(Get("/api/client/info")->body)["country"], "VN");
}

// A copy of the database holds no password and no token a player could use.
TEST_F(StoreServiceTest, NoSecretInTheClearInTheDatabase) {
    json reg = Register("Careful", "plainpassword");
    std::string access = reg["access_token"], refresh = reg["refresh_token"];
    sqlite3* db = nullptr;
    // A second connection to the same file, opened while the service still uses it, so the test
    // sees what is really stored.
    ASSERT_EQ(sqlite3_open((folder_ / "store.db").string().c_str(), &db), SQLITE_OK);
    std::string dump;
    for (const char* sql : {"SELECT password_hash FROM users", "SELECT digest FROM tokens"}) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) dump += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // Each statement has to be finalized before the connection is closed, or sqlite3_close()
        // refuses to close it.
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    // Shows that the dump does contain hashes; with an empty dump the searches below would pass
    // without proving anything.
    EXPECT_NE(dump.find("$argon2id$"), std::string::npos);
    for (const std::string& secret : {std::string("plainpassword"), access, refresh})
        EXPECT_EQ(dump.find(secret), std::string::npos);
}

TEST(StoreServiceFilesTest, LinkKeyFileIsMadeOnceAndOwnerOnly) {
    ASSERT_TRUE(ServiceCrypto::Init());
    auto path = std::filesystem::temp_directory_path() / ("link-key-" + std::to_string(::getpid()));
    // A leftover file would be read instead of created, and the first call would not test
    // creation.
    std::filesystem::remove(path);
    std::string key = ServiceCrypto::LoadOrCreateKeyFile(path.string());
    EXPECT_TRUE(ServiceCrypto::IsHexKey(key));
    // The second call must return the stored key and not make a new one.
    EXPECT_EQ(ServiceCrypto::LoadOrCreateKeyFile(path.string()), key);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::filesystem::remove(path);
}

TEST(StoreServiceFilesTest, TextChecks) {
    EXPECT_TRUE(StoreService::IsText("Tomato", 32));
    // Length counts characters, not bytes: these 4 bytes are 2 characters and just fit, while the
    // 3 characters on the next line do not.
    EXPECT_TRUE(StoreService::IsText("\xc3\xa4\xc3\xa4", 2));
    EXPECT_FALSE(StoreService::IsText("\xc3\xa4\xc3\xa4\xc3\xa4", 2));
    EXPECT_FALSE(StoreService::IsText("\xc0\xaf", 32));      // overlong
    EXPECT_FALSE(StoreService::IsText("\xed\xa0\x80", 32));  // surrogate
    // The explicit length keeps the zero byte inside the string; without it the text would end
    // after "a" and be valid.
    EXPECT_FALSE(StoreService::IsText(std::string("a\0b", 3), 32));
    EXPECT_FALSE(StoreService::IsText("", 32));
    // The third argument allows empty text, which is refused by default.
    EXPECT_TRUE(StoreService::IsText("", 32, true));
    EXPECT_EQ(StoreService::ParseId("42"), 42);
    // An id is digits and nothing else. The last value is all digits but exceeds the largest
    // 64-bit signed number, 9223372036854775807, so overflow is refused too.
    for (const char* bad : {"", "-1", "1/../x", "1e3", "9999999999999999999"})
        EXPECT_FALSE(StoreService::ParseId(bad)) << bad;
}

}  // namespace
