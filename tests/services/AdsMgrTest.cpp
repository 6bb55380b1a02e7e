/*
 * Drives the ad manager against two simulated house networks and checks which of them serves a
 * request, how interstitials are paced, when callbacks run, how banners follow the home screen and
 * how failed loads are retried. A request enters through ShowAds, is routed by the global flags
 * and then shows up as a visible overlay, a banner, a toast or a log line. The flags, the time of
 * the last interstitial and the game clock are shared state, so a test sets them before the
 * request that reads them. An ad is ready only after its network was started and simulated time
 * has run.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "services/AdsMgr.h"
#include "services/Applovin.h"
#include "services/LoomitAds.h"
#include "services/RemoteConfigMgr.h"
#include "tests/services/ServicesFixture.h"

using namespace VexaFramework;
using Platform::AdFormat;
using Platform::AdNetworkKind;

namespace {

// Adds the ad manager, the remote config and the two house networks to the common services
// fixture.
class AdsMgrTest : public Testing::ServicesFixture {
protected:
    void SetUp() override {
        // The base class goes first, because the house networks requested next come from it.
        ServicesFixture::SetUp();
        first = &House(AdNetworkKind::First, "HouseFirst");
        second = &House(AdNetworkKind::Second, "HouseSecond");
        remote = std::make_unique<RemoteConfigMgr>(nullptr);
        ads = std::make_unique<AdsMgr>(nullptr);
    }
    void TearDown() override {
        // The manager goes before the config and the base fixture, in the reverse order of
        // creation.
        ads.reset();
        remote.reset();
        ServicesFixture::TearDown();
    }
    /// The services task's start: the two switches, then the networks.
    void StartNetworks(bool useLoomit) {
        // The flags are set before any network starts. Applovin is started in both cases, since it
        // serves the app-open ad even when Loomit is on.
        Flags().isUseLoomit = useLoomit;
        Flags().isUsingBannerMax = true;
        if (useLoomit) ads->InitAds(AdsNetwork::Loomit);
        ads->InitAds(AdsNetwork::Applovin);
        Run(1.5);  // start, then every format loads in 1 s
    }
    static std::string Unit(AdsType t) { return AdsConfig::UnitId(AdsNetwork::Applovin, t, AdditionAdsType::General); }
    bool FirstShowing() { return first->overlay().visible(); }
    bool SecondShowing() { return second->overlay().visible(); }

    // Plain pointers into the fixture; this class does not delete them.
    Platform::HouseAdNetwork* first = nullptr;
    Platform::HouseAdNetwork* second = nullptr;
    std::unique_ptr<RemoteConfigMgr> remote;
    std::unique_ptr<AdsMgr> ads;
};

TEST_F(AdsMgrTest, RequestsNamingTheFirstNetworkGoToTheSecondWhenItIsOn) {
    // One request and the network expected to serve it. Only Applovin requests for interstitials,
    // banners and rewarded videos move to Loomit. App-open and Admob requests stay put, and a
    // Loomit request is not sent back when the switch is off.
    struct Case {
        bool useLoomit;
        AdsNetwork requested;
        AdsType type;
        AdsNetwork serving;
    } cases[] = {
        {false, AdsNetwork::Applovin, AdsType::Interstitial, AdsNetwork::Applovin},
        {true, AdsNetwork::Applovin, AdsType::Interstitial, AdsNetwork::Loomit},
        {true, AdsNetwork::Applovin, AdsType::Banner, AdsNetwork::Loomit},
        {true, AdsNetwork::Applovin, AdsType::RewardVideo, AdsNetwork::Loomit},
        {true, AdsNetwork::Applovin, AdsType::OpenApp, AdsNetwork::Applovin},
        {true, AdsNetwork::Admob, AdsType::Banner, AdsNetwork::Admob},
        {false, AdsNetwork::Loomit, AdsType::Interstitial, AdsNetwork::Loomit},
    };
    for (const Case& c : cases) {
        Flags().isUseLoomit = c.useLoomit;
        // Cleared for each case, so a line logged by an earlier request cannot satisfy the check.
        logLines.clear();
        ads->ShowAds(c.requested, c.type, AdditionAdsType::General);
        EXPECT_TRUE(LogContains("Showadsnetwork: " + EnumName(c.serving) + ": " + EnumName(c.type)))
            << EnumName(c.requested) << " " << EnumName(c.type) << " loomit " << c.useLoomit;
    }
}

TEST_F(AdsMgrTest, WithTheSecondNetworkOnTheAppOpenAdStillComesFromTheFirst) {
    StartNetworks(true);
    EXPECT_TRUE(ads->CheckAdsLoaded(AdsNetwork::Applovin, AdsType::OpenApp, AdditionAdsType::General));
    // The first network set up the app-open ad only.
    EXPECT_FALSE(first->IsReady(AdFormat::Interstitial, Unit(AdsType::Interstitial)));
    // The request names the first network, which has no interstitial as just shown, so the answer
    // must come from the second.
    EXPECT_TRUE(ads->CheckAdsLoaded(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General));
    ads->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General);
    EXPECT_TRUE(SecondShowing());
    EXPECT_FALSE(FirstShowing());
    // A type outside the four does nothing and is never loaded.
    auto bogus = static_cast<AdsType>(9);
    EXPECT_FALSE(ads->CheckAdsLoaded(AdsNetwork::Applovin, bogus, AdditionAdsType::General));
}

TEST_F(AdsMgrTest, InterstitialsArePacedByInterDelayOnTheGameClock) {
    StartNetworks(false);
    int closes = 0;
    // Passes no reward callback and counts closes, so a refused request would show up if it ran
    // the close callback.
    auto request = [&] {
        ads->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General, nullptr, [&] { ++closes; });
    };
    request();  // the first after launch is allowed
    EXPECT_TRUE(FirstShowing());
    float shownAt = TimeMgr::lastTimeShowInter;
    EXPECT_FLOAT_EQ(shownAt, Platform::Time::time());
    EXPECT_EQ(Flags().causeLeaveGame, CauseLeaveGame::ShowAds);
    Run(3.5);  // closes itself after 2 s, then reloads in 1 s
    EXPECT_EQ(closes, 1);
    // Makes sure an ad is loaded, so the refusal that follows can only come from the interval.
    ASSERT_TRUE(ads->CheckAdsLoaded(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General));

    // 59 seconds is one short of the default 60.
    TimeMgr::lastTimeShowInter = Platform::Time::time() - 59;
    request();
    EXPECT_FALSE(FirstShowing());
    // Paused: the game clock stands still, so no amount of real time opens the interval.
    Platform::Time::SetTimeScale(0);
    Run(5);
    request();
    EXPECT_FALSE(FirstShowing());
    Platform::Time::SetTimeScale(1);
    // Exactly 60 seconds is enough; the limit is inclusive.
    TimeMgr::lastTimeShowInter = Platform::Time::time() - 60;
    request();
    EXPECT_TRUE(FirstShowing());
    Run(3);
    // Two ads were shown and closed; the two refused requests did not run the callback.
    EXPECT_EQ(closes, 2);
}

TEST_F(AdsMgrTest, AFetchedInterDelayTakesEffectOnTheNextRequest) {
    StartNetworks(false);
    WriteRemote(R"({"InterDelay": 10})");
    remote->FetchDataFirebaseAsync();
    Step(3);
    // 11 seconds passes the fetched delay of 10 but would fail the default of 60, so a shown ad
    // proves the new value is in use.
    TimeMgr::lastTimeShowInter = Platform::Time::time() - 11;
    ads->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General);
    EXPECT_TRUE(FirstShowing());
}

TEST_F(AdsMgrTest, RewardedAdsCallTheRewardOnceAndNeverWhenNoneIsReady) {
    int rewards = 0;
    // Before the network started nothing is ready: nothing shows, the callback never runs.
    Flags().isUseLoomit = false;
    // The switch is turned off just above because it starts on, and the request would otherwise go
    // to the second network.
    ads->ShowAds(AdsNetwork::Applovin, AdsType::RewardVideo, AdditionAdsType::General, [&] { ++rewards; });
    Run(5);
    EXPECT_EQ(rewards, 0);

    StartNetworks(false);
    ads->ShowAds(AdsNetwork::Applovin, AdsType::RewardVideo, AdditionAdsType::General, [&] { ++rewards; });
    EXPECT_TRUE(FirstShowing());
    Run(4);  // watched to the end, closed, reloaded
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Flags().causeLeaveGame, CauseLeaveGame::ShowAds);
    EXPECT_TRUE(Flags().isAdsShowOverlay);
    int rewardedImpressions = 0;
    // Adds 1 for each revenue record of a rewarded ad; a single showing must report a single
    // impression.
    for (auto& r : revenues) rewardedImpressions += r.format == "REWARDED";
    EXPECT_EQ(rewardedImpressions, 1);
}

TEST_F(AdsMgrTest, SecondNetworkRewardedAdsCallRewardAndCloseOnce) {
    StartNetworks(true);
    int rewards = 0, closes = 0;
    ads->ShowAds(AdsNetwork::Applovin, AdsType::RewardVideo, AdditionAdsType::General, [&] { ++rewards; });
    EXPECT_TRUE(SecondShowing());
    // Long enough for the video to finish and close, so a second call of the reward would be
    // caught.
    Run(4);
    EXPECT_EQ(rewards, 1);
    ads->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General, nullptr, [&] { ++closes; });
    Run(3);
    EXPECT_EQ(closes, 1);
    // The second network loads each format once: nothing is ready any more.
    ads->ShowAds(AdsNetwork::Applovin, AdsType::RewardVideo, AdditionAdsType::General, [&] { ++rewards; });
    Run(4);
    EXPECT_EQ(rewards, 1);
    // Exactly one toast in the whole test: the ads that did show produced none.
    EXPECT_EQ(toasts, std::vector<std::string>{"Video Not Available!"});
}

TEST_F(AdsMgrTest, BeforeTheSwitchesAreReadRewardedRequestsFindTheUnstartedSecondNetwork) {
    int rewards = 0;  // isUseLoomit starts true
    // No network has been started here. The switch sends the request to the second one, which has
    // nothing loaded and answers with a toast.
    ads->ShowAds(AdsNetwork::Applovin, AdsType::RewardVideo, AdditionAdsType::General, [&] { ++rewards; });
    Run(2);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(toasts, std::vector<std::string>{"Video Not Available!"});
}

TEST_F(AdsMgrTest, AppOpenAdMarksTheDepartureAndStampsTheInterstitialClock) {
    StartNetworks(false);
    ASSERT_TRUE(ads->CheckAdsLoaded(AdsNetwork::Applovin, AdsType::OpenApp, AdditionAdsType::General));
    ads->ShowAds(AdsNetwork::Applovin, AdsType::OpenApp, AdditionAdsType::General);
    EXPECT_TRUE(FirstShowing());
    EXPECT_EQ(Flags().causeLeaveGame, CauseLeaveGame::ShowAds);
    // The app-open ad writes the same timestamp that paces interstitials, which is why the request
    // further down is refused.
    EXPECT_FLOAT_EQ(TimeMgr::lastTimeShowInter, Platform::Time::time());
    Run(1.5);
    // An interstitial right after the app-open ad waits for the interval.
    ads->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General);
    EXPECT_FALSE(FirstShowing());
    // The app-open ad is loaded again after it closed.
    Run(1.5);
    EXPECT_TRUE(ads->CheckAdsLoaded(AdsNetwork::Applovin, AdsType::OpenApp, AdditionAdsType::General));
}

TEST_F(AdsMgrTest, TheFirstBannerLoadOnTheHomeScreenHidesItAndPlayShowsItCentred) {
    StartNetworks(false);
    std::string unit = Unit(AdsType::Banner);
    // Checked with ASSERT because at() below would throw if the banner did not exist.
    ASSERT_TRUE(first->banners().count(unit));
    EXPECT_FALSE(first->IsBannerShown(unit));  // home screen
    Flags().isInHome = false;
    Flags().posXBanner = 500;
    ads->ShowBannerWithConfig();
    EXPECT_TRUE(first->IsBannerShown(unit));
    // In numbers: the banner is 192 pixels wide, so its left edge is at 500 - 96 = 404 pixels.
    // That is 673.33 dp, and the expected value is the whole number.
    EXPECT_FLOAT_EQ(first->banners().at(unit).options.xDp, 673);  // (500 - 96 * 320 / 160 / 2) * 160 / 96
    ads->HideBannerWithConfig();
    EXPECT_FALSE(first->IsBannerShown(unit));
    // With the banner switch off the plain network is asked, which shows nothing.
    Flags().isUsingBannerMax = false;
    ads->ShowBannerWithConfig();
    EXPECT_FALSE(first->IsBannerShown(unit));
}

TEST_F(AdsMgrTest, TheSecondNetworksBannerFollowsTheHomeScreenAndTheBannerSwitch) {
    StartNetworks(true);
    const std::string& unit = AdsConfig::Loomit_Banner();
    ASSERT_TRUE(second->banners().count(unit));
    EXPECT_FALSE(second->IsBannerShown(unit));  // first load on the home screen
    Flags().isInHome = false;
    ads->ShowBannerWithConfig();
    EXPECT_TRUE(second->IsBannerShown(unit));
    Flags().isInHome = true;
    // A direct banner request gets the same home screen rule as ShowBannerWithConfig().
    ads->ShowAds(AdsNetwork::Applovin, AdsType::Banner, AdditionAdsType::General);  // on home: hidden instead
    EXPECT_FALSE(second->IsBannerShown(unit));
    Flags().isInHome = false;
    // Shown once more, so that the hide call after the switch has a visible banner to remove.
    ads->ShowBannerWithConfig();
    Flags().isUsingBannerMax = false;
    ads->HideBannerWithConfig();  // the plain network hides nothing, the second network's banner goes
    EXPECT_FALSE(second->IsBannerShown(unit));
}

TEST_F(AdsMgrTest, WithTheBannerSwitchOffTheSecondNetworkMakesNoBanner) {
    WriteRemote(R"({"UsingBannerMax": false})");
    // The fetch has to finish before the networks start. StartNetworks() sets the banner flag to
    // true again, so the fetched value must win over it for no banner to appear.
    remote->FetchDataFirebaseAsync();
    Step(3);
    StartNetworks(true);
    EXPECT_TRUE(second->banners().empty());
}

TEST(ApplovinRetry, LoadFailuresBackOffExponentiallyUpToAMinute) {
    // The delay is 2 to the power of the attempt, capped at 64: attempt 6 gives 64, and attempt 7
    // gives 64 instead of 128.
    float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (int attempt = 1; attempt <= 8; ++attempt)
        EXPECT_FLOAT_EQ(Applovin::RetryDelay(attempt), expected[attempt - 1]);
}

TEST_F(AdsMgrTest, AFailedLoadIsRetriedAfterTheBackOffOnTheGameClock) {
    // With a fill rate of 0 each load fails. It is set before the start so that the very first one
    // does.
    first->settings.fillRate = 0;
    StartNetworks(false);
    // The cast gives access to the retry counter, which belongs to the Applovin wrapper.
    auto& wrapper = static_cast<Applovin&>(ads->Wrapper(AdsNetwork::Applovin));
    EXPECT_EQ(wrapper.interstitialRetryAttempt, 1);
    // Restored while the retry is still pending, so the next load can succeed.
    first->settings.fillRate = 1;
    Platform::Time::SetTimeScale(0);
    Run(5);  // paused: the retry waits
    EXPECT_FALSE(ads->CheckAdsLoaded(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General));
    Platform::Time::SetTimeScale(1);
    Run(3.2);  // 2 s back-off, then 1 s load
    EXPECT_TRUE(ads->CheckAdsLoaded(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General));
    // A successful load resets the counter, so a later failure starts again with the 2 second
    // delay.
    EXPECT_EQ(wrapper.interstitialRetryAttempt, 0);
}

}  // namespace
