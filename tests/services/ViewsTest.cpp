/*
 * Tests the two views that draw house ads and the consent question. The ad view is registered as
 * the network's presenter, so showing an ad builds its objects, and engine time drives the
 * countdown. The consent view is driven directly through its buttons. Both must drop their root
 * once they are done.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/ConsentPopupView.h"
#include "services/HouseAdView.h"
#include "tests/services/ServicesFixture.h"

using namespace VexaFramework;
using Platform::AdFormat;

namespace {

class ViewsTest : public Testing::ServicesFixture {};

TEST_F(ViewsTest, TheHouseAdCanBeClosedOnlyOnceItsCountdownAllowsIt) {
    HouseAdView view;
    // The presenter is shared by all house networks and points at a local view, so it is cleared
    // before the test ends.
    Platform::HouseAdNetwork::SetPresenter(&view);
    Platform::HouseAdNetwork& house = House(Platform::AdNetworkKind::First, "HouseFirst");
    int closed = 0;
    house.Load(AdFormat::Interstitial, "inter");
    // 12 frames of 0.1 s, just past the one-second load delay.
    Run(1.2);
    ASSERT_TRUE(house.IsReady(AdFormat::Interstitial, "inter"));
    house.Show(AdFormat::Interstitial, "inter", "General", [&](bool) { ++closed; });
    ASSERT_NE(view.root(), nullptr);
    Run(1);
    auto* countdown = view.root()->FindDeep("txt_countdown")->GetComponent<Platform::Text>();
    // The interstitial lasts 2 s; one has passed, so 1 is left.
    EXPECT_EQ(countdown->text(), "1");
    EXPECT_FALSE(view.closeButton()->interactable());
    // Invoke fires the handler even though the button is not interactable, so the handler itself
    // has to refuse.
    view.closeButton()->onClick.Invoke();  // too early: nothing happens
    EXPECT_TRUE(house.overlay().visible());
    // 2.5 s in total, past the 2 s countdown.
    Run(1.5);
    EXPECT_TRUE(house.overlay().visible());  // with a view the player closes the ad
    EXPECT_TRUE(view.closeButton()->interactable());
    view.closeButton()->onClick.Invoke();
    Step(2);
    EXPECT_FALSE(house.overlay().visible());
    EXPECT_EQ(view.root(), nullptr);
    EXPECT_EQ(closed, 1);
    Platform::HouseAdNetwork::SetPresenter(nullptr);
}

TEST_F(ViewsTest, TheConsentPopupAnswersOnceAndCloses) {
    ConsentPopupView view;
    std::vector<bool> answers;
    view.Present("May we show personalised ads?", [&](bool a) { answers.push_back(a); });
    ASSERT_NE(view.root(), nullptr);
    auto* accept = view.root()->FindDeep("bt_accept")->GetComponent<Platform::Button>();
    auto* decline = view.root()->FindDeep("bt_decline")->GetComponent<Platform::Button>();
    accept->onClick.Invoke();
    // A second answer after the first must not reach the callback, or the list would hold two
    // values.
    decline->onClick.Invoke();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(view.root(), nullptr);
}

}  // namespace
