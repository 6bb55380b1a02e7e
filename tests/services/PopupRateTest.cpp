/*
 * Tests when the rating popup may open and what its buttons do. The limits come from
 * RemoteConfigMgr, the history from PrefsMgr and the once-per-launch mark from the shared flags,
 * so a case has to set all three before it asks. Opening is caught by a hook that records the
 * request instead of building a popup. The button test builds a small popup by hand and replaces
 * the device, so no browser opens.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/sdk/DesktopDevice.h"
#include "platform/ui/Button.h"
#include "services/PopupRate.h"
#include "services/RemoteConfigMgr.h"
#include "tests/services/ServicesFixture.h"

using namespace VexaFramework;

namespace {

class PopupRateTest : public Testing::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        remote = std::make_unique<RemoteConfigMgr>(nullptr);
        // Set after the base SetUp, which resets the hooks.
        ServicesLink::hooks().showPopup = [this](UIName n, CanvasType c) { opened.push_back({n, c}); };
    }
    std::unique_ptr<RemoteConfigMgr> remote;
    std::vector<std::pair<UIName, CanvasType>> opened;
};

TEST_F(PopupRateTest, OpensOnlyWithinTheRemoteLimits) {
    // With the default limits the session must reach 60 s, stored play plus session 300 s, and
    // fewer than three openings must have happened. The last two rows each move one limit through
    // remote values.
    struct Case {
        const char* what;
        bool rated, inSession;
        int shown;
        float storedPlay, session;
        const char* remoteJson;
        bool opens;
    } cases[] = {
        {"50 s after launch, hours of earlier play", false, false, 0, 36000, 50, nullptr, false},
        {"61 s + 250 s stored = 311 s", false, false, 0, 250, 61, nullptr, true},
        {"61 s + 200 s stored = 261 s", false, false, 0, 200, 61, nullptr, false},
        {"already opened three times", false, false, 3, 1000, 100, nullptr, false},
        {"rated", true, false, 0, 1000, 100, nullptr, false},
        {"opened this launch", false, true, 0, 1000, 100, nullptr, false},
        {"a remote limit of five", false, false, 3, 1000, 100, R"({"RateLimit": 5})", true},
        {"a remote session time of 10 s", false, false, 0, 1000, 20, R"({"TimeplayInSessionShowrate": 10})", true},
    };
    for (const Case& c : cases) {
        // A row without remote values writes an empty object, so the previous row's file is not
        // fetched again.
        WriteRemote(c.remoteJson ? c.remoteJson : "{}");
        remote->FetchDataFirebaseAsync();
        // Fetched values count only after the engine has stepped; without this the row would be
        // judged by earlier limits.
        Step(3);
        PrefsMgr::IsRateGame(c.rated);
        PrefsMgr::TotalShowRate(c.shown);
        PrefsMgr::TotalTimePlay(c.storedPlay);
        Flags().isShowRateInSession = c.inSession;
        // The session is measured from this mark: with a session of 61, the call below passes
        // 1061, and 61 + 250 stored seconds make 311.
        Flags().markTimeEnterGame = 1000;
        opened.clear();
        EXPECT_EQ(PopupRate::TryShowOnQuit(1000 + c.session), c.opens) << c.what;
        if (c.opens) {
            EXPECT_EQ(opened,
                      (std::vector<std::pair<UIName, CanvasType>>{{UIName::PopupRate, CanvasType::CanvasPopupHome}}));
            EXPECT_EQ(PrefsMgr::TotalShowRate(), c.shown + 1) << c.what;
            EXPECT_TRUE(Flags().isShowRateInSession);
            // The raised count is still below the limit in each row that opens (1 of 3, 4 of 5),
            // so it is the session flag that refuses.
            EXPECT_FALSE(PopupRate::CanShowRate(1000 + c.session)) << "once per launch";
        }
    }
}

TEST_F(PopupRateTest, RateNowMarksTheGameRatedAndSparesTheNextAppOpenAd) {
    auto device = std::make_unique<Platform::DesktopDevice>();
    std::vector<std::string> urls;
    // Records the address and reports success in place of opening it.
    device->opener = [&](const std::string& url) {
        urls.push_back(url);
        return true;
    };
    Platform::Sdk::SetDevice(std::move(device));

    Platform::GameObject* root = Platform::GameObject::Create("PopupRate");
    Platform::GameObject* panel = Platform::GameObject::Create("panel", root);
    auto* rate = Platform::GameObject::Create("bt_rate", panel)->AddComponent<Platform::Button>();
    auto* later = Platform::GameObject::Create("bt_later", panel)->AddComponent<Platform::Button>();
    // Added last, because the component starts at once: its event is already logged on the next
    // line, so its buttons have to exist by now.
    root->AddComponent<PopupRate>();
    EXPECT_EQ(CountEvents("ShowPopupRate"), 1);

    rate->onClick.Invoke();
    EXPECT_TRUE(PrefsMgr::IsRateGame());
    // Records why the player leaves, so that coming back from the store does not count as a plain
    // return.
    EXPECT_EQ(Flags().causeLeaveGame, CauseLeaveGame::RateGame);
    EXPECT_EQ(CountEvents("ClickButtonRate"), 1);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_NE(urls[0].find("/store/apps/details?id=com.ragdoll.sandbox"), std::string::npos);
    EXPECT_TRUE(root->activeSelf());  // stays open behind the store
    // A million seconds is far past the time limits, so time is not what refuses here.
    EXPECT_FALSE(PopupRate::CanShowRate(1e6f));

    later->onClick.Invoke();
    EXPECT_TRUE(!root->activeSelf() || root->IsDestroying());  // back to the pool, or gone when no pool made it
}

}  // namespace
