#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "online/ServerConfig.h"
#include "online/ServerMgr.h"
#include "platform/core/Random.h"

using namespace VexaFramework;

namespace {

TEST(ServerMgrTest, AcceptsOnlyBareHostNames) {
    struct Case {
        const char* host;
        bool ok;
    };
    const Case cases[] = {
        {"api.example.com", true},     {"a-1.b2.io", true},           {"localhost", true},
        {"", false},                   {"https://evil.example", false}, {"evil.example/path", false},
        {"user@evil.example", false},  {"evil.example:8080", false},  {"evil example", false},
        {".example.com", false},       {"example.com.", false},       {"a..b", false},
        {"-lead.example", false},      {"ex\xc3\xa4mple.com", false}, {"host?x=1", false},
    };
    for (auto& c : cases) EXPECT_EQ(ServerMgr::IsBareHostName(c.host), c.ok) << c.host;
}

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
    std::string before = ServerConfig::URL_DOMAIN;
    EXPECT_THROW(server.RandomDomain(), std::runtime_error);
    EXPECT_EQ(ServerConfig::URL_DOMAIN, before);
    EXPECT_EQ(before, "https://" + std::string(ServerConfig::kBuiltInHost));
}

}  // namespace
