/*
 * Checks how LocalRemoteConfig layers a file in the data folder over defaults set in code. A fetch
 * reads the file but changes no value; only Activate makes the fetched values visible, and keys
 * absent from the file keep their defaults. Fetch callbacks arrive while the engine steps, so a
 * test must run frames before it looks at the outcome.
 */
#include <gtest/gtest.h>

#include "platform/sdk/LocalRemoteConfig.h"
#include "tests/platform/sdk/SdkFixture.h"

using namespace Platform;

namespace {

class RemoteConfigTest : public Testing::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        // Taken after the base SetUp, which resets the services.
        config = &Sdk::RemoteConfig();
        config->SetDefaults({{"InterDelay", 60.0},
                             {"RateLimit", 3},
                             {"NewItems", "Javelin,NuclearBomb"},
                             {"UseLoomit", false},
                             {"ListDomain", nlohmann::json::array({{{"domain", "service.example"}}})}});
    }
    // True only if the fetch succeeded and the activation started from its callback finished too.
    // A failed fetch activates nothing.
    bool FetchAndActivate() {
        bool fetched = false, activated = false;
        config->Fetch(0, [&](bool ok) {
            fetched = ok;
            if (config->lastFetchStatus() == FetchStatus::Success) config->Activate([&](bool) { activated = true; });
        });
        // The callbacks write to locals of this function, so they have to run before it returns.
        Step(3);
        return fetched && activated;
    }
    RemoteConfigService* config = nullptr;
};

TEST_F(RemoteConfigTest, DefaultsReadTypedBeforeAnyFetch) {
    EXPECT_EQ(config->lastFetchStatus(), FetchStatus::NoFetchYet);
    EXPECT_DOUBLE_EQ(config->GetDouble("InterDelay"), 60.0);
    // Getters convert between kinds: a real reads as an integer, and the array below reads as its
    // JSON text. Unknown keys give zero or an empty string.
    EXPECT_EQ(config->GetInt64("InterDelay"), 60);
    EXPECT_EQ(config->GetInt64("RateLimit"), 3);
    EXPECT_EQ(config->GetString("NewItems"), "Javelin,NuclearBomb");
    EXPECT_FALSE(config->GetBool("UseLoomit"));
    EXPECT_EQ(nlohmann::json::parse(config->GetString("ListDomain"))[0]["domain"], "service.example");
    EXPECT_EQ(config->GetInt64("Missing"), 0);
    EXPECT_EQ(config->GetString("Missing"), "");
}

TEST_F(RemoteConfigTest, OverrideFileTakesEffectOnlyAfterActivation) {
    // The kinds differ from the defaults on purpose: the text "7" must read as the integer 7, the
    // number 42 as the text "42", and 12.5 as the integer 12.
    WriteFile("remote_config.json", R"({"RateLimit": "7", "UseLoomit": true, "InterDelay": 12.5, "NewItems": 42})");
    bool done = false;
    config->Fetch(0, [&](bool ok) { done = ok; });
    EXPECT_FALSE(done);  // completes on the main loop
    Step();
    EXPECT_TRUE(done);
    EXPECT_EQ(config->lastFetchStatus(), FetchStatus::Success);
    EXPECT_EQ(config->GetInt64("RateLimit"), 3);  // fetched, not yet active
    config->Activate();
    EXPECT_EQ(config->GetInt64("RateLimit"), 7);
    EXPECT_TRUE(config->GetBool("UseLoomit"));
    EXPECT_DOUBLE_EQ(config->GetDouble("InterDelay"), 12.5);
    EXPECT_EQ(config->GetInt64("InterDelay"), 12);
    EXPECT_EQ(config->GetString("NewItems"), "42");
    EXPECT_EQ(config->GetString("ListDomain").find("service.example") != std::string::npos, true);  // default kept
}

TEST_F(RemoteConfigTest, MalformedOrMissingFile) {
    WriteFile("remote_config.json", "{ not json");
    EXPECT_FALSE(FetchAndActivate());
    EXPECT_EQ(config->lastFetchStatus(), FetchStatus::Failure);
    EXPECT_EQ(config->GetInt64("RateLimit"), 3);

    // A missing file, unlike a malformed one, is a successful fetch that overrides nothing.
    std::filesystem::remove(folder + "/remote_config.json");
    EXPECT_TRUE(FetchAndActivate());
    EXPECT_EQ(config->lastFetchStatus(), FetchStatus::Success);
    EXPECT_EQ(config->GetInt64("RateLimit"), 3);
}

}  // namespace
