/*
 * Checks which analytics events and ad revenue records come out of AnalyticsLogMgr. Calls go
 * through the real manager into the recording services the fixture installs, and each test then
 * reads the fixture's event and revenue lists. Both recorders write to the same revenue list but
 * keep separate event lists, so a count also shows what the other service did not receive. One
 * stored country flag decides whether reports of the second network get through.
 */
#include <gtest/gtest.h>

#include "services/AnalyticsLogMgr.h"
#include "tests/services/ServicesFixture.h"

using namespace VexaFramework;

namespace {

using Params = Platform::AnalyticsService::Params;
// Makes the expected texts real std::string values, so they stand as text beside the numeric value
// in the same list.
std::string T(const char* s) { return s; }

class AnalyticsLogMgrTest : public Testing::ServicesFixture {
protected:
    // The flag lives in the process-wide store, which the fixture does not replace between tests.
    // Left behind, a value of 1 would go on dropping second-network reports in later tests.
    void TearDown() override {
        Platform::Preferences::Shared().DeleteKey("ipcountrycn");
        ServicesFixture::TearDown();
    }
};

TEST_F(AnalyticsLogMgrTest, AnEventCarriesItsPairsInOrder) {
    AnalyticsLogMgr::FireBaseLogEvent("DropItem", {{"ItemId", "Pistol"}});
    AnalyticsLogMgr::FireBaseLogEvent("ShowPopupRate");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "DropItem");
    EXPECT_EQ(events[0].params, (Params{{"ItemId", std::string("Pistol")}}));
    EXPECT_EQ(events[1].name, "ShowPopupRate");
    EXPECT_TRUE(events[1].params.empty());
}

TEST_F(AnalyticsLogMgrTest, FirstNetworkImpressionGoesToBothServices) {
    Platform::AdInfo info{"unit1", Platform::AdFormat::Interstitial, "HouseFirst", "General", 0.0012};
    AnalyticsLogMgr::FirebaseTrackRevenue(info);
    AnalyticsLogMgr::AdjustTrackRevenue(info);
    // One event after both calls means AdjustTrackRevenue added nothing to the analytics event
    // list.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "ad_impression");
    // The revenue goes out as a number, the rest as text.
    EXPECT_EQ(events[0].params, (Params{{"ad_platform", T("AppLovin")},
                                        {"ad_source", T("HouseFirst")},
                                        {"ad_unit_name", T("unit1")},
                                        {"ad_format", T("INTER")},
                                        {"value", 0.0012},
                                        {"currency", T("USD")}}));
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_DOUBLE_EQ(revenues[0].revenue, 0.0012);
    EXPECT_EQ(revenues[0].currency, "USD");
    EXPECT_EQ(revenues[0].unitId, "unit1");
    EXPECT_EQ(revenues[0].placement, "General");
    EXPECT_EQ(revenues[0].source, "applovin_max_sdk");
}

TEST_F(AnalyticsLogMgrTest, SecondNetworkReportsAreDroppedInChinaOnly) {
    LoomitImpression impression{0.5, "PLACEMENT", "HouseSecond", "imp-1"};
    Platform::AdInfo first{"unit1", Platform::AdFormat::Banner, "HouseFirst", "", 0.1};
    // 1 marks the player as in China; the second half of the test writes 0 to lift the block.
    Platform::Preferences::Shared().SetInt("ipcountrycn", 1);
    AnalyticsLogMgr::FirebaseTrackRevenue(impression);
    AnalyticsLogMgr::AdjustTrackRevenue(impression);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(revenues.empty());
    AnalyticsLogMgr::FirebaseTrackRevenue(first);  // the first network is reported as usual
    EXPECT_EQ(events.size(), 1u);

    Platform::Preferences::Shared().SetInt("ipcountrycn", 0);
    AnalyticsLogMgr::FirebaseTrackRevenue(impression);
    AnalyticsLogMgr::AdjustTrackRevenue(impression);
    // The first network's event from the China half is still in the list, so the new one is at
    // index 1.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(
        events[1].params,
        (Params{
            {"ad_platform", T("LoomitX3M")}, {"ad_source", T("HouseSecond")}, {"value", 0.5}, {"currency", T("USD")}}));
    // The first network's ad went only to FirebaseTrackRevenue, so this single record comes from
    // the second half.
    ASSERT_EQ(revenues.size(), 1u);
    // For this network the impression's own id takes the place of the ad unit id.
    EXPECT_EQ(revenues[0].unitId, "imp-1");
    EXPECT_EQ(revenues[0].placement, "PLACEMENT");
    EXPECT_EQ(revenues[0].source, "applovin_max_sdk");
}

}  // namespace
