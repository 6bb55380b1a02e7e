/*
 * Drives a HouseAdNetwork through loading, showing and closing ads in simulated time. Run steps
 * the engine and ticks the network, which moves its load delays and ad countdowns on. Results come
 * back on three paths: the listener fills events, the presenter holds the open overlay, and the
 * callback given to Show tells whether a reward was earned. Checks on events and callbacks follow
 * a further Step, so that what was queued in the last tick has been delivered.
 */
#include <gtest/gtest.h>

#include "platform/sdk/AdOverlayPresenter.h"
#include "platform/sdk/HouseAdNetwork.h"
#include "tests/platform/sdk/SdkFixture.h"

using namespace Platform;

namespace {

// The pointer doubles as an open flag: it is cleared on close, so a second show finds it set only
// if OnAdShown ran again.
struct RecordingPresenter : AdOverlayPresenter {
    AdOverlay* shown = nullptr;
    int updates = 0, closes = 0;
    void OnAdShown(AdOverlay& o) override { shown = &o; }
    void OnAdUpdated(AdOverlay&) override { ++updates; }
    void OnAdClosed(AdOverlay&) override {
        ++closes;
        shown = nullptr;
    }
};

class HouseAdNetworkTest : public Testing::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        HouseAdSettings s;
        s.loadDelaySeconds = 1;
        s.rewardedSeconds = 3;
        s.interstitialSeconds = 2;
        s.revenuePerImpression = 0.01;
        ads = std::make_unique<HouseAdNetwork>("House", s);
        ads->AddListener(nullptr, [this](const AdEvent& e) { events.push_back(e); });
        HouseAdNetwork::SetPresenter(&presenter);
        Sdk::EnsureRunning();
    }
    // The presenter is a member of this fixture but is registered through a static call, so it
    // must be unregistered before the fixture goes. The network is destroyed here, not with the
    // members, because those outlive the base TearDown that resets the services and the clock.
    void TearDown() override {
        HouseAdNetwork::SetPresenter(nullptr);
        ads.reset();
        SdkFixture::TearDown();
    }
    /// Frames of 0.1 s, ticking the network as the service registry would.
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, as a product just below a whole number would
        // otherwise lose one. Run(1.1) gives int(11.5) = 11 frames, or 1.1 s, just past the load
        // delay of 1 s.
        for (int i = 0; i < int(seconds * 10 + 0.5); ++i) {
            Step(1, 0.1f);
            ads->Tick();
        }
    }
    std::vector<AdEventType> Types() const {
        std::vector<AdEventType> t;
        for (auto& e : events) t.push_back(e.type);
        return t;
    }
    std::unique_ptr<HouseAdNetwork> ads;
    std::vector<AdEvent> events;
    RecordingPresenter presenter;
};

TEST_F(HouseAdNetworkTest, LoadsAfterTheDelayWithTheConfiguredFill) {
    // With a fill rate of 0.5 one load of two succeeds, and in a fixed order: the first fails with
    // 204, the second fills. The test relies on this not being random.
    ads->settings.fillRate = 0.5;
    ads->Load(AdFormat::Rewarded, "rw");
    Run(0.5);
    EXPECT_FALSE(ads->IsReady(AdFormat::Rewarded, "rw"));
    // Together with the 0.5 s before, this makes 1.2 s, past the delay of 1 s.
    Run(0.7);
    Step();
    EXPECT_EQ(Types(), std::vector<AdEventType>{AdEventType::LoadFailed});  // first of two does not fill
    EXPECT_EQ(events[0].errorCode, 204);
    ads->Load(AdFormat::Rewarded, "rw");
    Run(1.2);
    Step();
    EXPECT_TRUE(ads->IsReady(AdFormat::Rewarded, "rw"));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].type, AdEventType::Loaded);
    EXPECT_EQ(events[1].info.unitId, "rw");
    EXPECT_EQ(events[1].info.network, "House");
    EXPECT_EQ(events[1].info.format, AdFormat::Rewarded);
}

TEST_F(HouseAdNetworkTest, RewardOnlyWhenWatchedToTheEnd) {
    std::vector<int> closed;  // 1 = rewarded
    auto show = [&] {
        ads->Load(AdFormat::Rewarded, "rw");
        Run(1.1);
        ads->Show(AdFormat::Rewarded, "rw", "FreeCoins", [&](bool r) { closed.push_back(r ? 1 : 0); });
        ASSERT_NE(presenter.shown, nullptr);
    };
    show();
    // Showing uses up the loaded ad, which is why the show helper loads anew each time.
    EXPECT_FALSE(ads->IsReady(AdFormat::Rewarded, "rw"));
    Run(1.0);
    EXPECT_TRUE(presenter.shown->canClose());  // rewarded ads may be left early
    // One of the three rewarded seconds has passed, so two remain.
    EXPECT_NEAR(presenter.shown->remaining(), 2.0, 1e-6);
    EXPECT_TRUE(presenter.shown->RequestClose());
    Step();
    EXPECT_EQ(closed, std::vector<int>{0});

    // Drops the events of the first, abandoned showing, so that the list below covers the second
    // one alone.
    events.clear();
    show();
    // The full three seconds earn the reward, yet the overlay stays open until it is asked to
    // close.
    Run(3.0);
    EXPECT_TRUE(presenter.shown->rewardEarned());
    presenter.shown->Click();
    EXPECT_TRUE(presenter.shown->RequestClose());
    Step();
    EXPECT_EQ(closed, (std::vector<int>{0, 1}));
    EXPECT_EQ(presenter.closes, 2);
    EXPECT_EQ(Types(),
              (std::vector<AdEventType>{AdEventType::Loaded, AdEventType::Displayed, AdEventType::RevenuePaid,
                                        AdEventType::RewardReceived, AdEventType::Clicked, AdEventType::Hidden}));
    EXPECT_EQ(events[2].info.placement, "FreeCoins");
    EXPECT_DOUBLE_EQ(events[2].info.revenue, 0.01);
}

TEST_F(HouseAdNetworkTest, InterstitialClosesOnlyAfterItsCountdown) {
    bool closed = false;
    ads->Load(AdFormat::Interstitial, "in");
    Run(1.1);
    ads->Show(AdFormat::Interstitial, "in", "", [&](bool r) {
        closed = true;
        EXPECT_FALSE(r);
    });
    Run(1.0);
    ASSERT_NE(presenter.shown, nullptr);
    // Only one of the two seconds has passed: the request is refused and the ad stays open, so the
    // same overlay can be asked again a second later.
    EXPECT_FALSE(presenter.shown->RequestClose());
    Run(1.0);
    EXPECT_TRUE(presenter.shown->RequestClose());
    Step();
    EXPECT_TRUE(closed);
}

TEST_F(HouseAdNetworkTest, ShowingAnAdThatIsNotReadyFailsAndWithoutPresenterTheAdEndsItself) {
    int closes = 0;
    // Nothing was loaded. The callback still runs once, so a caller waiting for the ad to end is
    // not left hanging.
    ads->Show(AdFormat::Interstitial, "in", "", [&](bool) { ++closes; });
    Step();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Types(), std::vector<AdEventType>{AdEventType::DisplayFailed});

    HouseAdNetwork::SetPresenter(nullptr);
    bool rewarded = false;
    ads->Load(AdFormat::Rewarded, "rw");
    Run(1.1);
    ads->Show(AdFormat::Rewarded, "rw", "", [&](bool r) {
        rewarded = r;
        ++closes;
    });
    // With nobody to close the overlay, it closes itself after its 3 s and still grants the
    // reward. The count of 2 below includes the failed show above.
    Run(3.1);
    Step();
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(rewarded);
    EXPECT_FALSE(ads->overlay().visible());
}

TEST_F(HouseAdNetworkTest, BannerLoadsByItselfAndShowsAndHides) {
    BannerOptions o;
    ads->CreateBanner("bn", o);
    // The banner has not loaded yet. The wish to show it is remembered and takes effect once the
    // load delay is over, with no second call.
    ads->ShowBanner("bn");
    EXPECT_FALSE(ads->IsBannerShown("bn"));
    Run(1.1);
    EXPECT_TRUE(ads->IsBannerShown("bn"));
    ads->SetBannerPosition("bn", 10, 20);
    EXPECT_FLOAT_EQ(ads->banners().at("bn").options.xDp, 10);
    ads->HideBanner("bn");
    EXPECT_FALSE(ads->IsBannerShown("bn"));
}

TEST_F(HouseAdNetworkTest, RegistryNetworksAreTickedAndThePlainOneNeverFills) {
    AdNetwork& first = Sdk::Ads(AdNetworkKind::First);
    AdNetwork& plain = Sdk::Ads(AdNetworkKind::Plain);
    first.Load(AdFormat::Interstitial, "u");
    plain.Load(AdFormat::Interstitial, "u");
    // 80 frames of 0.02 s make 1.6 s. Nothing here calls Tick, so the load can finish only if
    // stepping the engine ticks the registry's networks.
    Step(80, 0.02f);
    EXPECT_TRUE(first.IsReady(AdFormat::Interstitial, "u"));
    EXPECT_FALSE(plain.IsReady(AdFormat::Interstitial, "u"));
}

}  // namespace
