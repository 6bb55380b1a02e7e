/*
 * Checks how the game chooses its service host and how it renews its access token. The first tests
 * call ServerMgr directly, on host names and on the remote list of domains. The token tests boot
 * the game's manager, point the static service addresses at a loopback server, and compare what
 * the server received with what PrefsMgr holds afterwards. Requests advance with the game's
 * frames, so each token test registers its answer, makes the call and then runs AwaitAnswer before
 * it looks at the result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "framework/GameMgr.h"
#include "framework/PopupMgr.h"
#include "framework/PrefsMgr.h"
#include "online/ServerConfig.h"
#include "online/ServerMgr.h"
#include "platform/core/Random.h"
#include "platform/net/HttpClient.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LoopbackServer.h"

using namespace VexaFramework;

namespace {

// A name passes only when it stands alone. A scheme, user, port, path or query around it is
// refused, and so are empty labels, a leading hyphen, spaces and bytes outside ASCII.
TEST(ServerMgrTest, AcceptsOnlyBareHostNames) {
    struct Case {
        const char* host;
        bool ok;
    };
    const Case cases[] = {
        {"api.example.com", true},
        {"a-1.b2.io", true},
        {"localhost", true},
        {"", false},
        {"https://evil.example", false},
        {"evil.example/path", false},
        {"user@evil.example", false},
        {"evil.example:8080", false},
        {"evil example", false},
        {".example.com", false},
        {"example.com.", false},
        {"a..b", false},
        {"-lead.example", false},
        {"ex\xc3\xa4mple.com", false},
        {"host?x=1", false},
    };
    for (auto& c : cases) EXPECT_EQ(ServerMgr::IsBareHostName(c.host), c.ok) << c.host;
}

// An unusable entry is dropped by itself and the valid ones after it are kept. A text that is
// empty, is not JSON or is not an array gives an empty list and does not throw.
TEST(ServerMgrTest, ReadsTheValidHostsOfTheRemoteList) {
    struct Case {
        const char* text;
        std::vector<std::string> hosts;
    };
    const Case cases[] = {
        {R"([{"domain":"a.example"},{"domain":"b.example"}])", {"a.example", "b.example"}},
        {R"([{"domain":"https://a.example"},{"domain":"b.example"}])", {"b.example"}},
        {R"([{"domain":5},{"url":"c.example"},"d.example"])", {}},
        {"[]", {}},
        {"", {}},
        {"not json", {}},
        {R"({"domain":"a.example"})", {}},
    };
    for (auto& c : cases) EXPECT_EQ(ServerMgr::ParseDomainList(c.text), c.hosts) << c.text;
}

// Without a remote configuration (or with an unusable list) the built-in host stays and the
// failure ends the calling task.
TEST(ServerMgrTest, UnusableListKeepsTheBuiltInHost) {
    ServerMgr server(nullptr);
    // Copied before the call, because URL_DOMAIN is static and the call could overwrite it.
    std::string before = ServerConfig::URL_DOMAIN;
    EXPECT_THROW(server.RandomDomain(), std::runtime_error);
    EXPECT_EQ(ServerConfig::URL_DOMAIN, before);
    EXPECT_EQ(before, "https://" + ServerConfig::SettingsHost("builtInHost"));
}

}  // namespace

namespace {

class TokenRefreshTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(BootToGameMgr());
        ServerConfig::URL_DOMAIN = server.base();
        // The separate addresses are built from URL_DOMAIN, so they have to be rebuilt after it
        // changes.
        ServerConfig::ReloadAllUrl();
    }
    // The addresses and the default time-out are static and outlive the test, so both are put back
    // for the tests that follow.
    void TearDown() override {
        ServerConfig::URL_DOMAIN = "https://" + ServerConfig::SettingsHost("builtInHost");
        ServerConfig::ReloadAllUrl();
        Platform::HttpClient::defaultTimeoutSeconds = 60;
        GameFixture::TearDown();
    }
    // Runs frames until the client has no open exchange, for at most ten seconds, so a request
    // that hangs makes the later checks fail and does not block the run. The short sleep leaves
    // the loopback server time to answer. The last frame lets waiting routines act on the end of
    // their request.
    void AwaitAnswer() {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Platform::HttpClient::Get().openCount() > 0 && std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Frames(1);
    }
    Testing::LoopbackServer server;
};

TEST_F(TokenRefreshTest, NewTokensAreStoredPendingCoinsSentAndNothingLogged) {
    server.On("POST", "/api/v1/users/refresh-token",
              {200, R"({"data":{"access_token":"acc-2","refresh_token":"ref-2"}})", "application/json"});
    server.On("POST", "/api/v1/users/add-coin",
              {200, R"({"data":{"user":{"id":"1","coin":17}},"status":200})", "application/json"});
    PrefsMgr::IsHasLogin(true);
    // Setting the login flag sends an add-coin request of its own. It is finished before coins are
    // set aside, so the 7 below can only leave with the refresh.
    AwaitAnswer();
    PrefsMgr::CoinTemp(7);
    GameMgr::instance->serverMgr->GetNewAccessToken("ref-1", -1);
    // Right after the call the coins are still pending, and they are cleared only once the server
    // has taken them.
    EXPECT_EQ(PrefsMgr::CoinTemp(), 7);
    AwaitAnswer();
    auto got = server.received();
    ASSERT_EQ(got.size(), 3u);  // the login flag's add-coin, the refresh, the pending coins
    EXPECT_EQ(got[1].Param("token"), "ref-1");
    EXPECT_EQ(got[1].Header("accept"), "application/json");
    EXPECT_EQ(got[2].path, "/api/v1/users/add-coin");
    EXPECT_EQ(nlohmann::json::parse(got[2].body)["quantity"], 7);
    // The coins carry the new token, so it must have been stored before they were sent.
    EXPECT_EQ(got[2].Header("authorizationapi"), "acc-2");
    EXPECT_EQ(PrefsMgr::AccessToken(), "acc-2");
    EXPECT_EQ(PrefsMgr::RefreshToken(), "ref-2");
    EXPECT_EQ(PrefsMgr::CoinTemp(), 0);
    EXPECT_EQ(PrefsMgr::Coin(), 17);
    EXPECT_EQ(errors(), 0u);
    // The prefix matches the old refresh token as well as the new one.
    for (auto& l : logLines) EXPECT_EQ(l.text.find("ref-"), std::string::npos) << l.text;
}

// A refused refresh keeps the old tokens and shows nothing.
TEST_F(TokenRefreshTest, RefusalShowsNothing) {
    server.On("POST", "/api/v1/users/refresh-token", {401, R"({"message":"Session expired"})", "application/json"});
    PrefsMgr::AccessToken("acc-1");
    GameMgr::instance->serverMgr->GetNewAccessToken("ref-1", 5);
    AwaitAnswer();
    EXPECT_TRUE(GameMgr::instance->popupMgr->dictPopupTexts.empty());
    EXPECT_EQ(PrefsMgr::AccessToken(), "acc-1");
}

// The refresh token goes to the service's host and nowhere its answer points.
TEST_F(TokenRefreshTest, TheRefreshIsNotRedirectedToAnotherHost) {
    Testing::LoopbackServer other;
    other.On("POST", "/collect", {200, R"({"data":{"access_token":"bad","refresh_token":"bad"}})", "application/json"});
    // Status 307 keeps the method and the body, so a client that followed it would post the
    // refresh token to the other server.
    Testing::LoopbackServer::Answer away{307, ""};
    away.headers = {{"Location", other.Url("/collect")}};
    server.On("POST", "/api/v1/users/refresh-token", away);
    PrefsMgr::AccessToken("acc-1");
    GameMgr::instance->serverMgr->GetNewAccessToken("ref-1", 5);
    AwaitAnswer();
    EXPECT_TRUE(other.received().empty());
    EXPECT_EQ(PrefsMgr::AccessToken(), "acc-1");
}

// -1 is not "wait for ever": a stalled service ends at the client's default time-out.
TEST_F(TokenRefreshTest, AStalledRefreshEndsAtTheDefaultTimeOut) {
    Testing::LoopbackServer::Answer late{200, R"({"data":{"access_token":"acc-2","refresh_token":"ref-2"}})",
                                         "application/json"};
    // The answer comes after three seconds and the default time-out is one. Had the call waited
    // for it, acc-2 would be stored.
    late.delaySeconds = 3;
    server.On("POST", "/api/v1/users/refresh-token", late);
    Platform::HttpClient::defaultTimeoutSeconds = 1;
    PrefsMgr::AccessToken("acc-1");
    GameMgr::instance->serverMgr->GetNewAccessToken("ref-1", -1);
    AwaitAnswer();
    EXPECT_EQ(PrefsMgr::AccessToken(), "acc-1");
}

}  // namespace
