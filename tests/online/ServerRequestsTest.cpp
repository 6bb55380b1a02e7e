/*
 * Sends the game's requests to a loopback server and checks what arrived there, what the callbacks
 * were given, which texts popped up and what was stored. A test registers an answer for a method
 * and path, makes the call, and then runs frames until no exchange is open, because the routines
 * behind the requests advance only with frames. Address building and address checking are tested
 * without sending anything. The country lookup has its own fixture on top of the first one, with a
 * replaced device and lookup address.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "framework/GameMgr.h"
#include "framework/PopupMgr.h"
#include "framework/PrefsMgr.h"
#include "online/CheckIpLocation.h"
#include "online/ServerConfig.h"
#include "online/ServerMgr.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/routine/Routines.h"
#include "platform/sdk/DesktopDevice.h"
#include "platform/sdk/Sdk.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LoopbackServer.h"

using namespace VexaFramework;
using Platform::RequestResult;
using Answer = Testing::LoopbackServer::Answer;

namespace {

Answer Json(int status, const std::string& body) { return {status, body, "application/json"}; }

/// The game up to its manager, its service addresses on a loopback server.
class ServerRequestsTest : public Testing::GameFixture {
protected:
    // The old addresses are saved before anything changes. URL_MAINTAIN is set by itself after the
    // reload, so its value stands whatever the reload writes.
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(BootToGameMgr());
        savedDomain_ = ServerConfig::URL_DOMAIN;
        savedMaintain_ = ServerConfig::URL_MAINTAIN;
        ServerConfig::URL_DOMAIN = server.base();
        ServerConfig::ReloadAllUrl();
        ServerConfig::URL_MAINTAIN = server.Url("/jsons/server_mantain.json");
    }
    // The addresses are static, so leaving them on this test's server would send later tests to a
    // server that is gone.
    void TearDown() override {
        ServerConfig::URL_DOMAIN = savedDomain_;
        ServerConfig::ReloadAllUrl();
        ServerConfig::URL_MAINTAIN = savedMaintain_;
        GameFixture::TearDown();
    }
    // Valid only after the boot in SetUp, which creates the manager.
    ServerMgr& mgr() { return *GameMgr::instance->serverMgr; }
    PopupMgr& popups() { return *GameMgr::instance->popupMgr; }
    // Popup texts are kept under their own wording, so the whole text has to match.
    bool Toasted(const std::string& text) { return popups().dictPopupTexts.count(text) == 1; }
    bool OverlayShown() { return popups().loadingOverlay.Get()->activeSelf(); }
    /// Runs frames until no exchange is open, then one more so the routines see the end.
    void AwaitAnswers() {
        // After ten seconds the wait gives up, and the checks that follow report the failure.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Platform::HttpClient::Get().openCount() > 0 && std::chrono::steady_clock::now() < until) {
            Frames(1);
            // Gives the loopback server time to answer, so that fewer frames run while nothing has
            // changed.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Frames(2);
    }
    // The add-coin answer is registered first because setting the login flag sends that request at
    // once. Waiting for it here means that later changes to the answer, and later counts of
    // requests, start with nothing under way.
    void LogIn(const std::string& token = "acc-1") {
        server.On("POST", "/api/v1/users/add-coin", Json(200, R"({"data":{"user":{"coin":0}}})"));
        PrefsMgr::IsHasLogin(true);
        PrefsMgr::AccessToken(token);
        AwaitAnswers();
    }
    Testing::LoopbackServer server;
    std::string savedDomain_, savedMaintain_;
};

// --- Routines -------------------------------------------------------------------------------

TEST_F(ServerRequestsTest, PostSetsItsContentTypeThenTheListAndHandsNoTextOnFailure) {
    server.On("POST", "/a", Json(200, R"({"ok":1})"));
    server.On("POST", "/refused", Json(422, R"({"message":"no"})"));
    std::vector<std::tuple<RequestResult, int64_t, std::optional<std::string>>> got;
    // Both calls report here. The list is captured by reference, which holds because the wait
    // below ends before the list goes out of scope.
    auto keep = [&](RequestResult r, int64_t s, std::optional<std::string> t) { got.emplace_back(r, s, t); };
    GameMgr::instance->StartRoutine(
        mgr().IePost(server.Url("/a"), std::nullopt, keep, -1, 2, {{"X-One", "1"}, {"X-Two", "2"}}));
    // The braces make a JSON object with the single member q.
    GameMgr::instance->StartRoutine(mgr().IePost(server.Url("/refused"), nlohmann::json{{"q", 1}}, keep, 0, 2, {}));
    AwaitAnswers();
    ASSERT_EQ(got.size(), 2u);
    auto received = server.received();
    // Both requests are open at the same time, so either may arrive first. The callbacks may also
    // come in either order, which is why the loop below goes by status.
    auto first = received[0].path == "/a" ? received[0] : received[1];
    EXPECT_EQ(first.Header("content-type"), "application/json");
    EXPECT_EQ(first.Header("x-one"), "1");
    EXPECT_EQ(first.Header("x-two"), "2");
    // The content type is sent even when there is no body.
    EXPECT_TRUE(first.body.empty());
    for (auto& [r, status, text] : got) {
        if (status == 200) {
            EXPECT_EQ(r, RequestResult::Success);
            EXPECT_EQ(text, std::optional<std::string>(R"({"ok":1})"));
        } else {
            EXPECT_EQ(r, RequestResult::ProtocolError);
            EXPECT_EQ(status, 422);
            // The refusal had a body, but the callback gets no text at all, which is not the same
            // as an empty one.
            EXPECT_FALSE(text.has_value());
        }
    }
}

TEST_F(ServerRequestsTest, GetHandsEmptyTextOnFailureAndDeleteAlways) {
    server.On("GET", "/missing", Json(404, "gone"));
    server.On("DELETE", "/d", Json(200, "deleted"));
    // Both start without a value, and a missing value is not equal to an empty string. The checks
    // below therefore also prove that each callback ran and handed over a text.
    std::optional<std::string> getText, deleteText;
    RequestResult getResult{};
    GameMgr::instance->StartRoutine(mgr().IeGet(server.Url("/missing"),
                                                [&](RequestResult r, int64_t, std::optional<std::string> t) {
                                                    getResult = r;
                                                    getText = t;
                                                },
                                                -1, 1, {}));
    GameMgr::instance->StartRoutine(mgr().IeDelete(
        server.Url("/d"), [&](RequestResult, int64_t, std::optional<std::string> t) { deleteText = t; }, -1, {}));
    AwaitAnswers();
    EXPECT_EQ(getResult, RequestResult::ProtocolError);
    EXPECT_EQ(getText, std::string());
    // The server answered "deleted" with status 200, yet the callback gets an empty text.
    EXPECT_EQ(deleteText, std::string());
}

// A download reports progress from its first frame and ends once; one slower than its
// time-out ends as a failed connection.
TEST_F(ServerRequestsTest, DownloadsReportProgressEndOnceAndTimeOut) {
    server.On("GET", "/file", Answer(200, std::string(2000, 'x'), "application/octet-stream"));
    Answer slow(200, "late", "application/octet-stream");
    // Three seconds against the one second this download is allowed.
    slow.delaySeconds = 3;
    server.On("GET", "/slow", slow);
    int progress = 0, done = 0;
    // Holding the requests keeps them alive after their callbacks, so the bytes and the result can
    // be read at the end.
    std::shared_ptr<Platform::HttpRequest> finished, timedOut;
    mgr().DownloadFile(
        server.Url("/file"),
        [&](std::shared_ptr<Platform::HttpRequest> r) {
            ++done;
            finished = r;
        },
        [&](float) { ++progress; }, 8);
    // No frame has been run since the call, so the first report comes from within DownloadFile
    // itself.
    EXPECT_GE(progress, 1);
    // The progress callback may be null.
    mgr().DownloadFile(
        server.Url("/slow"), [&](std::shared_ptr<Platform::HttpRequest> r) { timedOut = r; }, nullptr, 1);
    AwaitAnswers();
    EXPECT_EQ(done, 1);
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->bytes().size(), 2000u);
    ASSERT_TRUE(timedOut);
    EXPECT_EQ(timedOut->result(), RequestResult::ConnectionError);
}

// --- Addresses ------------------------------------------------------------------------------

TEST_F(ServerRequestsTest, ListAddresses) {
    using T = SortTopType;
    using P = SortPopularType;
    using C = SortCategoryType;
    // These parts are the same for every list. The sort order, category or keyword follows as the
    // tail.
    const std::string base = ServerConfig::URL_GET_LIST_ITEM + "&limit=8&page=1&where_less=version+100";
    struct Case {
        T top;
        C category;
        P popular;
        std::string keyword, tail;
    };
    // A chosen popularity outranks the top choice: TopLike with MostRecent sorts by id, and only
    // with All does it sort by like. A category adds its number as a where clause. A keyword
    // replaces both, so the last case names neither the FireArm category nor an order. The keyword
    // is escaped, since a bare & would end the parameter.
    const Case cases[] = {
        {T::All, C::All, P::All, "", "&order_by=is_hot+desc,id+desc"},
        {T::TopLike, C::All, P::MostRecent, "", "&order_by=id+desc"},
        {T::TopLike, C::All, P::All, "", "&order_by=like+desc"},
        {T::TopDownload, C::All, P::All, "", "&order_by=download+desc"},
        {T::New, C::All, P::All, "", "&order_by=id+desc"},
        {T::All, C::All, P::MostPopular, "", "&order_by=trending+desc"},
        {T::All, C::Mechanics, P::All, "", "&order_by=is_hot+desc,id+desc&where=type+11"},
        {T::TopLike, C::FireArm, P::MostRecent, "tomato & gun", "&keyword=tomato%20%26%20gun&search_by=item"},
    };
    for (auto& c : cases)
        EXPECT_EQ(ServerMgr::ListItemAddress(c.top, c.category, c.popular, 1, 8, c.keyword), base + c.tail) << c.tail;
    EXPECT_EQ(ServerConfig::URL_GET_LIST_ITEM, server.base() + "/api/v1/items?fields=&with=user+id,name");
}

TEST(ServerConfigTest, ServiceAddresses) {
    struct Case {
        const char* address;
        bool ok;
    };
    // With https any host will do, and a port may follow. Plain http is accepted only for the
    // machine itself, so even a private network address is refused. The host is compared whole,
    // which is why 127.0.0.1.evil.example fails although it begins like a loopback address. A
    // path, a user, a port above 65535 or a colon without a port is refused too.
    const Case cases[] = {
        {"https://store.example", true},
        {"https://store.example:8443", true},
        {"http://127.0.0.1:8787", true},
        {"http://localhost:8787", true},
        {"http://[::1]:8787", true},
        {"http://192.168.1.2:8787", false},
        {"http://store.example", false},
        {"ftp://store.example", false},
        {"https://store.example/path", false},
        {"https://user@store.example", false},
        {"https://store.example:99999", false},
        {"https://store.example:", false},
        {"http://127.0.0.1.evil.example", false},
        {"", false},
    };
    for (auto& c : cases) EXPECT_EQ(ServerConfig::IsServiceAddress(c.address), c.ok) << c.address;
}

// --- Answers --------------------------------------------------------------------------------

TEST_F(ServerRequestsTest, ItemIdsAndReportTextsArriveWhole) {
    LogIn();
    server.On("POST", "/api/v1/reports", Json(200, "{}"));
    // Unescaped, the & and = in these texts would split the form into other fields, and the title
    // would arrive as "A " alone.
    mgr().Report("A & B", "x&y z=1", nullptr, -1);
    // No answer is registered for this path, because only the address that reaches the server
    // matters.
    mgr().Uplike("1/../x", nullptr, -1);
    AwaitAnswers();
    bool report = false, like = false;
    for (auto& r : server.received()) {
        if (r.path == "/api/v1/reports") {
            report = true;
            EXPECT_EQ(r.Param("title"), "A & B");
            EXPECT_EQ(r.Param("content"), "x&y z=1");
        }
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        if (r.path.rfind("/api/v1/items/like/", 0) == 0) {
            like = true;
            // Sent as one escaped segment (the server shows it decoded); unescaped, the ".." would
            // have climbed to "/api/v1/items/like/x".
            EXPECT_EQ(r.path, "/api/v1/items/like/1/../x");
        }
    }
    // The checks inside the loop run only for requests that arrived. These two make sure that both
    // did.
    EXPECT_TRUE(report);
    EXPECT_TRUE(like);
    EXPECT_TRUE(Toasted("Send Successful!"));
}

// What each request shows for a completed answer other than 200 and for a refusal (400 or more).
TEST_F(ServerRequestsTest, ToastsOfRefusals) {
    LogIn();
    struct Case {
        const char* method;
        const char* path;
        int status;
        std::function<void(ServerMgr&)> call;
        std::string toast;
    };
    // A completed answer such as 201 or 202 shows a text belonging to the request, while a status
    // of 400 or more shows the name of the result, ProtocolError. A refused like is the exception
    // and shows nothing, marked by an empty toast. Registration with 201 shows the message from
    // the answer itself.
    const std::vector<Case> cases = {
        {"POST", "/api/v1/items/buy", 201, [](ServerMgr& m) { m.BuyItem("3", nullptr, -1); }, "Buy Fail"},
        {"POST", "/api/v1/items/buy", 402, [](ServerMgr& m) { m.BuyItem("3", nullptr, -1); }, "ProtocolError"},
        {"POST", "/api/v1/items/like/3", 208, [](ServerMgr& m) { m.Uplike("3", nullptr, -1); },
         "You already like this item!"},
        {"POST", "/api/v1/items/like/3", 401, [](ServerMgr& m) { m.Uplike("3", nullptr, -1); }, ""},
        {"POST", "/api/v1/reports", 202, [](ServerMgr& m) { m.Report("t", "c", nullptr, -1); }, "Send Error!"},
        {"POST", "/api/v1/users/update", 202, [](ServerMgr& m) { m.UpdateEmail("a@b.c", nullptr, -1); },
         "Update Error"},
        {"POST", "/api/v1/users/update", 422, [](ServerMgr& m) { m.UpdateUserName("n", nullptr, -1); },
         "ProtocolError"},
        {"DELETE", "/api/v1/users", 202, [](ServerMgr& m) { m.DeleteAccount(-1); }, "Delete Fail!"},
        {"POST", "/api/v1/users/login", 401, [](ServerMgr& m) { m.Login("n", "p", nullptr, 5); }, "ProtocolError"},
        {"POST", "/api/v1/users/register", 201,
         [](ServerMgr& m) { m.Register("n", "", "secret", "secret", "", nullptr, 5); }, "Taken name"},
    };
    for (auto& c : cases) {
        // Several cases expect the same text, so one left over from an earlier case would let the
        // next pass wrongly.
        popups().dictPopupTexts.clear();
        // Paths repeat in the table, so each case relies on its answer taking the place of the one
        // before.
        server.On(c.method, c.path, Json(c.status, R"({"message":"Taken name"})"));
        c.call(mgr());
        AwaitAnswers();
        if (c.toast.empty()) EXPECT_TRUE(popups().dictPopupTexts.empty()) << c.path << " " << c.status;
        else EXPECT_TRUE(Toasted(c.toast)) << c.path << " " << c.status;
        // Whichever way the request ended, the loading overlay must not stay on the screen.
        EXPECT_FALSE(OverlayShown()) << c.path;
    }
}

TEST_F(ServerRequestsTest, RegisterStoresTheAccountAndHidesTheOverlayEvenWithoutData) {
    // The status says success but there is no data, so no account can be stored. The player stays
    // logged out and the callback is not run, yet the overlay still has to go.
    server.On("POST", "/api/v1/users/register", Json(200, R"({"status":200})"));
    bool called = false;
    mgr().Register(
        "Tom", "", "secret12", "secret12", "", [&] { called = true; }, 5);
    // The overlay is up as soon as the call returns, before any frame has run.
    EXPECT_TRUE(OverlayShown());
    AwaitAnswers();
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(called);
    EXPECT_FALSE(PrefsMgr::IsHasLogin());
    EXPECT_EQ(server.received()[0].Param("email"), "");  // no e-mail field when it is empty

    // A successful registration sets the login flag, which sends add-coin, so that answer has to
    // be ready as well.
    server.On("POST", "/api/v1/users/add-coin", Json(200, R"({"data":{"user":{"coin":0}}})"));
    server.On("POST", "/api/v1/users/register",
              Json(200, R"({"data":{"user":{"id":42,"name":"Tom"},"access_token":"a","refresh_token":"r"}})"));
    mgr().Register(
        "Tom", "", "secret12", "secret12", "", [&] { called = true; }, 5);
    AwaitAnswers();
    EXPECT_TRUE(called);
    EXPECT_TRUE(PrefsMgr::IsHasLogin());
    // The answer gives the id as a number, and it is stored as text.
    EXPECT_EQ(PrefsMgr::PlayerID(), "42");
    EXPECT_EQ(PrefsMgr::PlayerName(), "Tom");
    EXPECT_EQ(PrefsMgr::AccessToken(), "a");
}

TEST_F(ServerRequestsTest, LoginKeepsTheBalanceWhenTheAnswerHasNone) {
    // The add-coin request that follows the login fails on purpose, so its answer cannot supply
    // the balance checked below.
    server.On("POST", "/api/v1/users/add-coin", Json(500, ""));
    server.On("POST", "/api/v1/users/login",
              Json(200, R"({"data":{"access_token":"a","refresh_token":"r","user":{"coin":""}}})"));
    // The login answer holds an empty text where the coins should be. It must not turn this
    // balance into 0.
    PrefsMgr::Coin(12);
    mgr().Login("Tom", "secret12", nullptr, 5);
    AwaitAnswers();
    EXPECT_TRUE(PrefsMgr::IsHasLogin());
    EXPECT_EQ(PrefsMgr::Coin(), 12);
    // The answer has no name, so the one typed at login is stored.
    EXPECT_EQ(PrefsMgr::PlayerName(), "Tom");
    // The login flag sent what was pending, 0 here.
    int sent = 0;
    for (auto& r : server.received())
        if (r.path == "/api/v1/users/add-coin") {
            ++sent;
            EXPECT_EQ(nlohmann::json::parse(r.body)["quantity"], 0);
        }
    EXPECT_EQ(sent, 1);
}

TEST_F(ServerRequestsTest, PendingCoinsWaitForTheNextSuccess) {
    LogIn();
    server.On("POST", "/api/v1/users/add-coin", Json(503, ""));
    PrefsMgr::CoinTemp(3);
    mgr().AddCoin(5, -1, false);
    AwaitAnswers();
    // The 5 coins that could not be sent join the 3 already waiting. The failure shows no text.
    EXPECT_EQ(PrefsMgr::CoinTemp(), 8);
    EXPECT_TRUE(popups().dictPopupTexts.empty());

    server.On("POST", "/api/v1/users/add-coin", Json(200, R"({"data":{"user":{"id":"1","coin":40}}})"));
    size_t before = server.received().size();
    mgr().AddCoin(2, -1, false);
    AwaitAnswers();
    auto received = server.received();
    // Once the call's own request has succeeded, a second one carries the 8 coins that were
    // waiting.
    ASSERT_EQ(received.size(), before + 2);
    EXPECT_EQ(nlohmann::json::parse(received.back().body)["quantity"], 8);
    EXPECT_EQ(PrefsMgr::CoinTemp(), 0);
    // The balance is the one the server reports, not a sum made on this side.
    EXPECT_EQ(PrefsMgr::Coin(), 40);

    // Without a login the call does nothing: no request goes out, and the 5 coins are not added to
    // the 4 that are waiting.
    PrefsMgr::IsHasLogin(false);
    PrefsMgr::CoinTemp(4);
    before = server.received().size();
    mgr().AddCoin(5, -1, false);
    AwaitAnswers();
    EXPECT_EQ(server.received().size(), before);
    EXPECT_EQ(PrefsMgr::CoinTemp(), 4);
}

TEST_F(ServerRequestsTest, StoreAnswersReachTheirCallbacks) {
    LogIn();
    // Answers are matched by path alone, so the query that the list request adds needs no mention
    // here.
    server.On(
        "GET", "/api/v1/items",
        Json(
            200,
            R"({"data":{"current_page":1,"data":[{"id":7,"name":"Tomato","price":"10","user":{"id":"2","name":"Ann"}}]}})"));
    server.On("GET", "/api/v1/items/url/7", Json(200, R"({"status":200,"data":{"url":"http://x/f"}})"));
    server.On("GET", "/api/v1/items/check-bought/7", Json(200, R"({"data":{"status":true}})"));
    server.On("GET", "/api/v1/items/check-bought/8", Json(202, R"({"data":{"status":true}})"));  // not 200: false
    server.On("GET", "/api/v1/items/check-bought/9", Json(500, ""));  // refused: no answer at all
    server.On("GET", "/jsons/server_mantain.json",
              Json(200, R"({"maintain":true,"time_start":10,"time_end":20,"message":"Soon"})"));
    // The callbacks write into these locals, so every request has to end before the test does. The
    // wait below sees to that.
    std::vector<ServerMgr::DataItemRecieve> items;
    std::string url, fail;
    std::vector<bool> bought;
    std::optional<ServerMgr::FormDataMaintain> notice;
    mgr().GetListItem([&](std::vector<ServerMgr::DataItemRecieve> page) { items = page; }, SortTopType::All,
                      SortCategoryType::All, SortPopularType::All, 1, 8, "", 15);
    mgr().GetUrlDownloadItem(
        "7", [&](std::string u) { url = u; }, [&](std::string f) { fail = f; }, -1);
    mgr().CheckItemBought(
        "7", [&](bool b) { bought.push_back(b); }, -1);
    mgr().CheckItemBought(
        "8", [&](bool b) { bought.push_back(b); }, -1);
    mgr().CheckItemBought(
        "9", [&](bool b) { bought.push_back(b); }, -1);
    mgr().CheckMaintainServer([&](std::optional<ServerMgr::FormDataMaintain> n) { notice = n; }, -1);
    AwaitAnswers();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].id, "7");  // a number read as text
    // The answer has the price as text, and it is read as a number.
    EXPECT_EQ(items[0].price, 10);
    EXPECT_EQ(items[0].user.name, "Ann");
    EXPECT_EQ(url, "http://x/f");
    // The failure callback left no text behind, so only the success callback was used.
    EXPECT_EQ(fail, "");
    // Three questions give two answers, because the refused one for item 9 never calls back. The
    // order of arrival is not fixed, so the true answers are counted and not looked up by
    // position.
    EXPECT_EQ(bought.size(), 2u);
    EXPECT_EQ(std::count(bought.begin(), bought.end(), true), 1);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->message, "Soon");

    // A stopped list request never calls back.
    bool called = false;
    auto handle = mgr().GetListItem([&](std::vector<ServerMgr::DataItemRecieve>) { called = true; }, SortTopType::All,
                                    SortCategoryType::All, SortPopularType::All, 1, 8, "", 15);
    // Stopped before the test has run a single frame. The frames that follow would deliver the
    // page if the routine were still alive.
    Platform::Routines::Stop(handle);
    AwaitAnswers();
    EXPECT_FALSE(called);
}

// --- Country lookup -------------------------------------------------------------------------

class CheckIpLocationTest : public ServerRequestsTest {
protected:
    void SetUp() override {
        ServerRequestsTest::SetUp();
        auto device = std::make_unique<Platform::DesktopDevice>();
        device->reachabilityOverride = true;
        Platform::Sdk::SetDevice(std::move(device));
        savedUrl_ = CheckIpLocation::URL_CHECK_LOCATION;
        CheckIpLocation::URL_CHECK_LOCATION = server.Url("/api/client/info");
        // This is a plain pointer to preferences that the fixture owns.
        CheckIpLocation::store = prefs.get();
    }
    void TearDown() override {
        // Cleared before the base teardown, so that the static pointer does not outlast the
        // preferences it points to.
        CheckIpLocation::store = nullptr;
        CheckIpLocation::URL_CHECK_LOCATION = savedUrl_;
        ServerRequestsTest::TearDown();
    }
    // The caller gets a pointer to watch the component with and does not free it. The lookup
    // itself needs frames to run.
    CheckIpLocation* Make() {
        auto* g = Platform::GameObject::Create("CheckIpLocation");
        return g->AddComponent<CheckIpLocation>();
    }
    /// Runs frames until the server has had that many lookups and their answers are in.
    void AwaitLookups(size_t n) {
        // Waiting for open exchanges alone would not do, since there are none until the lookup has
        // begun. The server's count shows that the request arrived, and AwaitAnswers then covers
        // the reply.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (server.received().size() < n && std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        AwaitAnswers();
    }
    std::string savedUrl_;
};

TEST_F(CheckIpLocationTest, StoresOnlyAnExactCnAndRetriesAfterFailures) {
    server.On("GET", "/api/client/info", Json(200, R"({"country":"cn"})"));
    // Starts from true, so the false below can only come from the answer. Lower-case "cn" does not
    // count as the country.
    CheckIpLocation::IsChinaCountry(true);
    CheckIpLocation* first = Make();
    AwaitLookups(1);
    EXPECT_FALSE(CheckIpLocation::IsChinaCountry());
    EXPECT_EQ(CheckIpLocation::instance, first);
    // A second one leaves and asks nothing.
    Make();
    // Gives the second component frames in which it could send a request, so the unchanged count
    // means something.
    Frames(2);
    EXPECT_EQ(server.received().size(), 1u);
    EXPECT_EQ(CheckIpLocation::instance, first);
}

TEST_F(CheckIpLocationTest, AFailedLookupAsksAgainAfter120GameSeconds) {
    server.On("GET", "/api/client/info", Json(500, ""));
    CheckIpLocation* lookup = Make();
    AwaitLookups(1);
    EXPECT_EQ(lookup->lookups(), 1);
    // Changed while the lookup is waiting, so the second attempt meets a success.
    server.On("GET", "/api/client/info", Json(200, R"({"country":"CN"})"));
    // At 60 frames to the game second this is 110 seconds, short of the 120 by enough to allow for
    // the frames already run.
    Frames(static_cast<int>(110 * 60));
    EXPECT_EQ(lookup->lookups(), 1);
    // Another 11 seconds make 121, just past the wait. This is game time, so the test does not
    // take two real minutes.
    Frames(static_cast<int>(11 * 60));
    // The second request has only just been started by then, and its answer still has to arrive.
    AwaitLookups(2);
    EXPECT_EQ(lookup->lookups(), 2);
    // Upper-case "CN" is accepted, and the success after a failure is stored as usual.
    EXPECT_TRUE(CheckIpLocation::IsChinaCountry());
}

}  // namespace
