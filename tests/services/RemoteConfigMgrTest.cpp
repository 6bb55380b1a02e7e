/*
 * Tests typed reads of remote settings. A read gives the fetched value if one has been activated
 * and fits the requested type, and the key's default otherwise. Values arrive by writing a JSON
 * file into the fixture's data folder, starting a fetch and stepping the engine; reads made before
 * those steps still see the old values. Each test makes its own manager on services the fixture
 * has just reset.
 */
#include <gtest/gtest.h>

#include "online/ServerConfig.h"
#include "platform/core/Vector2.h"
#include "services/RemoteConfigMgr.h"
#include "tests/services/ServicesFixture.h"

using namespace VexaFramework;
using K = FirebaseRemoteKey;

namespace {

class RemoteConfigMgrTest : public Testing::ServicesFixture {};

// Pins the defaults that the rest of the game relies on when it is offline, so changing a default
// means changing it here too.
TEST_F(RemoteConfigMgrTest, EveryReadAnswersTheDefaultBeforeAnyFetch) {
    RemoteConfigMgr remote(nullptr);
    EXPECT_DOUBLE_EQ(remote.GetValueRemoteConfig<double>(K::InterDelay), 60.0);
    EXPECT_FLOAT_EQ(remote.GetValueRemoteConfig<float>(K::TotalTimeplayShowrate), 300.f);
    EXPECT_FLOAT_EQ(remote.GetValueRemoteConfig<float>(K::TimeplayInSessionShowrate), 60.f);
    EXPECT_EQ(remote.GetValueRemoteConfig<int>(K::RateLimit), 3);
    EXPECT_EQ(remote.GetValueRemoteConfig<double>(K::OffAdsMenuAction), -1.0);
    EXPECT_TRUE(remote.GetValueRemoteConfig<bool>(K::UsingBannerMax));
    EXPECT_TRUE(remote.GetValueRemoteConfig<bool>(K::TurnOnBannerGameplay));
    EXPECT_FALSE(remote.GetValueRemoteConfig<bool>(K::UseLoomit));
    EXPECT_EQ(remote.GetValueRemoteConfig<std::string>(K::NewItem),
              "Javelin,NuclearBomb,LittleHelicopter,Hwacha,WoodenFloor,WoodenStair,WoodChair,PowerHammer,ShinShadow,"
              "ShinNamy,ShinTails");
    EXPECT_EQ(remote.GetValueRemoteConfig<std::string>(K::HideItemAndroid), "Freddy");
    EXPECT_EQ(remote.GetValueRemoteConfig<std::string>(K::HideItemIOS), "");
    // This setting is a JSON list held as text, so it has to be parsed before its first entry can
    // be compared.
    auto domains = nlohmann::json::parse(remote.GetValueRemoteConfig<std::string>(K::ListDomain));
    ASSERT_TRUE(domains.is_array());
    EXPECT_EQ(domains.at(0).at("domain"), ServerConfig::SettingsHost("builtInHost"));  // the client's own host
    // A type the reader has no rule for answers its own default without asking.
    EXPECT_EQ(remote.GetValueRemoteConfig<Platform::Vector2>(K::InterDelay).x, 0.f);
    EXPECT_EQ(remote.Android_config.admob_show_inter, 1);
    // The grouped settings hold the same delay of 60 as the InterDelay key above.
    EXPECT_EQ(remote.Android_config.inter_delay, 60);
}

TEST_F(RemoteConfigMgrTest, FetchedValuesTakeOverOnceActivated) {
    RemoteConfigMgr remote(nullptr);
    // The values are chosen to differ from the defaults, so a read that fell back could not pass
    // unnoticed.
    WriteRemote(R"({"InterDelay": 15.5, "UseLoomit": true, "NewItems": "Knife,Axe", "RateLimit": 7})");
    remote.FetchDataFirebaseAsync();
    EXPECT_DOUBLE_EQ(remote.GetValueRemoteConfig<double>(K::InterDelay), 60.0);  // not yet activated
    // The steps let the fetch finish and its values become active.
    Step(3);
    EXPECT_DOUBLE_EQ(remote.GetValueRemoteConfig<double>(K::InterDelay), 15.5);
    EXPECT_TRUE(remote.GetValueRemoteConfig<bool>(K::UseLoomit));
    EXPECT_EQ(remote.GetValueRemoteConfig<std::string>(K::NewItem), "Knife,Axe");  // the key's remote name
    EXPECT_EQ(remote.GetValueRemoteConfig<int>(K::RateLimit), 7);
    EXPECT_EQ(remote.GetValueRemoteConfig<std::string>(K::HideItemAndroid), "Freddy");  // not fetched: default
}

TEST_F(RemoteConfigMgrTest, AFailedFetchLeavesTheValuesAsTheyWere) {
    RemoteConfigMgr remote(nullptr);
    // Text that does not parse makes the fetch itself fail, so no key changes.
    WriteRemote("{ not json");
    remote.FetchDataFirebaseAsync();
    Step(3);
    EXPECT_DOUBLE_EQ(remote.GetValueRemoteConfig<double>(K::InterDelay), 60.0);
    EXPECT_FALSE(remote.GetValueRemoteConfig<bool>(K::UseLoomit));
}

// A remote number beyond the reader's type is refused (one warning a key) for the key's default.
TEST_F(RemoteConfigMgrTest, NumbersBeyondTheReadersTypeGiveTheDefault) {
    RemoteConfigMgr remote(nullptr);
    // 4294967299 is 2^32 + 3, too big for a 32-bit int, and 1e300 is far above the largest float,
    // about 3.4e38.
    WriteRemote(R"({"RateLimit": 4294967299, "TotalTimeplayShowrate": 1e300, "InterDelay": 1e300})");
    remote.FetchDataFirebaseAsync();
    Step(3);
    // Counted after the fetch, so only warnings from the reads are measured.
    size_t before = warnings();
    // Cutting the number to 32 bits would also give 3, the same as the default. The warning count
    // at the end is what shows that the value was refused.
    EXPECT_EQ(remote.GetValueRemoteConfig<int>(K::RateLimit), 3);
    EXPECT_EQ(remote.GetValueRemoteConfig<int>(K::RateLimit), 3);
    // The same key read as a wider type gives the stored number: the refusal belongs to the read,
    // not to the key.
    EXPECT_EQ(remote.GetValueRemoteConfig<long long>(K::RateLimit), 4294967299LL);
    EXPECT_FLOAT_EQ(remote.GetValueRemoteConfig<float>(K::TotalTimeplayShowrate), 300.f);
    EXPECT_DOUBLE_EQ(remote.GetValueRemoteConfig<double>(K::InterDelay), 1e300);  // a double holds it
    // One for RateLimit, although it was read twice as int, and one for TotalTimeplayShowrate.
    EXPECT_EQ(warnings() - before, 2u);
}

}  // namespace
