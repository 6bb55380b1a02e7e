/*
 * Boots the whole game with its ad services to check the app-open ad at launch and on return. The
 * fixture installs a quick house ad network and a harmless device before a test boots the game,
 * since the boot already asks for an ad. The tests then watch three outputs: the network's
 * overlay, the analytics file and the game's log. The flag that says why the player left links the
 * cases, because it decides whether a return asks for another ad. A last test checks the rating
 * popup's template by itself.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/PopupMgr.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/DesktopDevice.h"
#include "platform/sdk/HouseAdNetwork.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/SdkFiles.h"
#include "platform/ui/Button.h"
#include "services/AdsMgr.h"
#include "tests/support/GameFixture.h"

using namespace VexaFramework;

namespace {

/// The game booted with the real services over house ads that load in 0.2 s.
class ServicesStartupTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Platform::HouseAdSettings quick;
        quick.loadDelaySeconds = 0.2;
        auto house = std::make_unique<Platform::HouseAdNetwork>("HouseFirst", quick);
        // Borrowed for looking at the overlay; Sdk owns the network from the next line on.
        first = house.get();
        Platform::Sdk::SetAds(Platform::AdNetworkKind::First, std::move(house));
        auto device = std::make_unique<Platform::DesktopDevice>();
        // Claims success without opening a page, so pressing the rate button has no effect outside
        // the test.
        device->opener = [](const std::string&) { return true; };
        device->reachabilityOverride = true;
        Platform::Sdk::SetDevice(std::move(device));
        online = true;
    }
    GameMgr& game() { return *GameMgr::instance; }
    // The request line is the game's own; a request for an ad that has not loaded shows nothing else.
    int AppOpenRequests() const { return static_cast<int>(LogCount("Showadsnetwork: Applovin: OpenApp")); }
    // Pauses and resumes with no frame between, so whatever is counted afterwards comes from the
    // pause handling itself.
    void LeaveAndReturn() {
        engine->NotifyPause(true);
        engine->NotifyPause(false);
    }
    // Reads the whole log file; a file that does not exist gives an empty string.
    std::string AnalyticsLog() const {
        std::ifstream in(Platform::SdkFiles::PathOf("analytics.jsonl"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    Platform::HouseAdNetwork* first = nullptr;
};

TEST_F(ServicesStartupTest, HomeComesWithTheAppOpenAdOverItAndItsImpressionLogged) {
    ASSERT_TRUE(BootToGameMgr());
    float start = Elapsed();
    ASSERT_TRUE(StepUntil([&] { return game().popupMgr->CheckPopupActive(UIName::UIHome); }, 600));
    // The ad loads in 0.2 s, so it is ready by the first check at about one second, and the home
    // screen need not wait longer.
    EXPECT_NEAR(Elapsed() - start, 1.0f, 0.1f);  // loaded at the first check
    EXPECT_TRUE(first->overlay().visible());
    EXPECT_EQ(first->overlay().details().format, Platform::AdFormat::AppOpen);
    Frames(2);
    std::string log = AnalyticsLog();
    EXPECT_NE(log.find("\"ad_impression\""), std::string::npos) << log;
    EXPECT_NE(log.find("APPOPEN"), std::string::npos);
}

TEST_F(ServicesStartupTest, NoAppOpenAdOnReturningFromAnAdOrTheStorePage) {
    ASSERT_TRUE(BootToGameMgr());
    ASSERT_TRUE(StepUntil([&] { return game().popupMgr->CheckPopupActive(UIName::UIHome); }, 600));
    // The first return depends on this: the ad shown at boot must have set the reason for leaving.
    ASSERT_EQ(game().generalVariables->causeLeaveGame, CauseLeaveGame::ShowAds);  // the app-open ad showed
    // Booting already made requests, so the checks below compare with this count rather than with
    // zero.
    int before = AppOpenRequests();
    LeaveAndReturn();
    EXPECT_EQ(AppOpenRequests(), before);
    // The reason is used up by one return. If it stayed set, later plain returns would never ask
    // for an ad.
    EXPECT_EQ(game().generalVariables->causeLeaveGame, CauseLeaveGame::None);

    Platform::GameObject* popup = game().popupMgr->ShowPopup(UIName::PopupRate, CanvasType::CanvasPopupHome);
    ASSERT_NE(popup, nullptr);
    Platform::GameObject* rate = popup->FindDeep("bt_rate");
    ASSERT_NE(rate, nullptr);
    // Pressing the button sets a new reason, which excuses the next return only.
    rate->GetComponent<Platform::Button>()->onClick.Invoke();
    LeaveAndReturn();
    EXPECT_EQ(AppOpenRequests(), before);  // back from the store page
    LeaveAndReturn();
    EXPECT_EQ(AppOpenRequests(), before + 1);  // a plain return asks again
}

// Needs no running game, so it is a plain test without the fixture.
TEST(PopupRateTemplate, IsSoundAndHasBothButtons) {
    // Validate returns the problems it found; an empty result means none.
    EXPECT_TRUE(Platform::Template::Validate("UI/PopupRate").empty());
    auto t = Platform::Template::FromFile("UI/PopupRate");
    ASSERT_TRUE(t && t->valid());
    std::string text = t->root().dump();
    // The quotes are part of the search, so a longer name that merely contains this one does not
    // match. The popup's buttons are looked up by these names.
    EXPECT_NE(text.find("\"bt_rate\""), std::string::npos);
    EXPECT_NE(text.find("\"bt_later\""), std::string::npos);
    EXPECT_NE(text.find("\"PopupRate\""), std::string::npos);
}

}  // namespace
