/*
 * Tests the consent request flow and the ad id settings. For consent, a fake service answers
 * inside the call itself, so a test sets the errors, calls GDPRMgr and reads the result on the
 * next line without stepping the engine. For ad ids, AdsConfig is reloaded from the content's
 * file, from an empty object or from hand-made JSON, and the results are compared. AdsConfig is
 * static, so values must be read before a reload if they are to be compared after it.
 */
#include <gtest/gtest.h>

#include "services/AdsConfig.h"
#include "services/GDPRMgr.h"
#include "tests/services/ServicesFixture.h"

using namespace VexaFramework;

namespace {

// Finishes as soon as it is shown, with no error.
struct FakeForm : Platform::ConsentForm {
    void Show(std::function<void(std::optional<std::string>)> done) override { done(std::nullopt); }
};

/// Consent that answers at once with the errors the test chooses.
struct FakeConsent : Platform::ConsentService {
    std::optional<std::string> updateError, formError;
    // Points into the fixture, because the service itself is handed over to Sdk and the test still
    // needs to read the request.
    Platform::ConsentRequest* lastRequest;
    explicit FakeConsent(Platform::ConsentRequest* r) : lastRequest(r) {}
    // The request is copied before the answer is given, so a test can inspect it even when the
    // update fails.
    void RequestInfoUpdate(const Platform::ConsentRequest& request, Done done) override {
        *lastRequest = request;
        done(updateError);
    }
    void LoadForm(
        std::function<void(std::shared_ptr<Platform::ConsentForm>, std::optional<std::string>)> done) override {
        // Gives either a form or an error, not both: a set formError means a null form.
        done(formError ? nullptr : std::make_shared<FakeForm>(), formError);
    }
    Platform::ConsentStatus status() const override { return Platform::ConsentStatus::Unknown; }
    void Reset() override {}
};

class ConsentTest : public Testing::ServicesFixture {
protected:
    // Hands the fake to Sdk and returns a reference for changing its errors later. The reference
    // is taken before the move, since the unique_ptr is null afterwards, and it holds only while
    // Sdk keeps this service.
    FakeConsent& Install() {
        auto c = std::make_unique<FakeConsent>(&request);
        FakeConsent& ref = *c;
        Platform::Sdk::SetConsent(std::move(c));
        return ref;
    }
    Platform::ConsentRequest request;
};

// One manager goes through three attempts: update fails, form fails, both succeed. The cache must
// stay null until the last, so a failed attempt must not prevent a later one.
TEST_F(ConsentTest, TheFormIsKeptOnlyAfterASuccessfulUpdate) {
    FakeConsent& consent = Install();
    GDPRMgr gdpr(nullptr);
    // formError is unset here, so a form could be had; the null cache below is due to the failed
    // update alone.
    consent.updateError = "offline";
    gdpr.RequestConsendForm();
    EXPECT_EQ(gdpr.consentFormCache, nullptr);
    EXPECT_FALSE(request.tagForUnderAgeOfConsent);

    consent.updateError.reset();
    consent.formError = "no form";
    gdpr.RequestConsendForm();
    EXPECT_EQ(gdpr.consentFormCache, nullptr);

    consent.formError.reset();
    gdpr.RequestConsendForm();
    EXPECT_NE(gdpr.consentFormCache, nullptr);
}

TEST_F(ConsentTest, DebugSettingsComeFromTheSettingsFileAndApplyInDebugBuildsOnly) {
    GDPRMgr::DebugSettings fromFile = GDPRMgr::LoadDebugSettings();
    // Compares the file with the struct's own defaults, so the two have to be changed together.
    EXPECT_EQ(fromFile.testDeviceHashedIds, GDPRMgr::DebugSettings{}.testDeviceHashedIds);
    EXPECT_EQ(fromFile.debugGeography, Platform::DebugGeography::EEA);

    // The second argument says whether this is a debug build. The same settings go in both times,
    // so the differences below come from that flag alone.
    Platform::ConsentRequest debug = GDPRMgr::BuildRequest(fromFile, true);
    EXPECT_EQ(debug.debugGeography, Platform::DebugGeography::EEA);
    EXPECT_EQ(debug.testDeviceHashedIds, fromFile.testDeviceHashedIds);
    Platform::ConsentRequest release = GDPRMgr::BuildRequest(fromFile, false);
    EXPECT_EQ(release.debugGeography, Platform::DebugGeography::Disabled);
    EXPECT_TRUE(release.testDeviceHashedIds.empty());
}

class AdsConfigTest : public Testing::ServicesFixture {};

TEST_F(AdsConfigTest, TheSettingsFileHoldsTheBuiltInValues) {
    AdsConfig::Reload();  // the content's file
    // Kept as copies, because the second reload replaces the values they are compared with.
    auto fromFile = AdsConfig::AdsKeyAndroid();
    auto iosFromFile = AdsConfig::AdsKeyIOS();
    std::string key = AdsConfig::Loomit_App_Key();
    nlohmann::json none = nlohmann::json::object();
    AdsConfig::Reload(&none);  // built-in defaults only
    EXPECT_EQ(fromFile, AdsConfig::AdsKeyAndroid());
    EXPECT_EQ(iosFromFile, AdsConfig::AdsKeyIOS());
    EXPECT_EQ(key, AdsConfig::Loomit_App_Key());
    // The comparisons above would also pass if both sides were empty; these sizes rule that out.
    EXPECT_EQ(AdsConfig::AdsKeyAndroid().size(), 7u);
    EXPECT_EQ(AdsConfig::UnitId(AdsNetwork::Applovin, AdsType::OpenApp, AdditionAdsType::General).size(), 16u);
    EXPECT_EQ(AdsConfig::Loomit_App_Key().size(), 12u);
    EXPECT_EQ(AdsConfig::Loomit_Reward().size(), 14u);
    // A combination with no id throws rather than giving an empty string.
    EXPECT_THROW(AdsConfig::UnitId(AdsNetwork::Loomit, AdsType::Banner, AdditionAdsType::General), std::out_of_range);
}

// Of the four Android entries only the first takes effect. The second names a combination that has
// no id, the third is empty and the last is not a valid key. The number given for the app key is
// ignored because a string is expected.
TEST_F(AdsConfigTest, SettingsReplaceKnownIdsAndIgnoreTheRest) {
    nlohmann::json s = {{"ads",
                         {{"AdsKeyAndroid",
                           {{"Applovin/Interstitial/General", "0123456789abcdef"},
                            {"Loomit/Banner/General", "NEWKEY"},
                            {"Applovin/Banner/General", ""},
                            {"nonsense", "x"}}},
                          {"Loomit_App_Key", 42}}}};
    std::string banner = AdsConfig::UnitId(AdsNetwork::Applovin, AdsType::Banner, AdditionAdsType::General);
    std::string key = AdsConfig::Loomit_App_Key();
    AdsConfig::Reload(&s);
    EXPECT_EQ(AdsConfig::UnitId(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General),
              "0123456789abcdef");
    EXPECT_EQ(AdsConfig::UnitId(AdsNetwork::Applovin, AdsType::Banner, AdditionAdsType::General), banner);
    // Still 7 entries: the unknown Loomit banner was not added.
    EXPECT_EQ(AdsConfig::AdsKeyAndroid().size(), 7u);
    EXPECT_EQ(AdsConfig::Loomit_App_Key(), key);
    // Puts the content's values back, since the table outlives this test.
    AdsConfig::Reload();
}

}  // namespace
