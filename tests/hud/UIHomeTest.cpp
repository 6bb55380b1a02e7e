/*
 * Boots a game with a recording analytics sink, then drives the home screen by firing its buttons'
 * click events and reading the state left behind. Each test first waits in ToHome until the popup
 * manager reports home as active, because the helpers reach the screen through the UI manager's
 * slot and expect it to be filled. From there the tests follow the map tiles into play, the
 * new-item row over two visits, and a button whose screen cannot open. Events the game sends land
 * in a vector the fixture owns, which Events then counts by name.
 */
#include <gtest/gtest.h>

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/PopupMgr.h"
#include "framework/SceneMgr.h"
#include "framework/TransformExtension.h"
#include "framework/UIMgr.h"
#include "hud/UIHome.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/Sdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "playfield/GameplayMgr.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/GameFixture.h"

using namespace Tumbleworks;
using Platform::Transform;
using VexaFramework::GameMgr;
using VexaFramework::TransformExtension;

namespace {

class UIHomeTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Installed before the boot, so events sent while the game starts are recorded too. The
        // recorder writes through pointers into the fixture's own vectors.
        Platform::Sdk::SetAnalytics(std::make_unique<Testing::RecordingAnalytics>(&analytics, &revenues));
        // A fatal failure in SetUp makes gtest skip the test body, so game() can dereference the
        // instance without a check.
        ASSERT_TRUE(BootToGameMgr());
    }
    GameMgr& game() { return *GameMgr::instance; }
    bool HomeShown() { return game().popupMgr->CheckPopupActive(UIName::UIHome); }
    UIHome* Home() { return dynamic_cast<UIHome*>(game().uiMgr->uiHome.Get()); }
    void ToHome() {
        ASSERT_TRUE(StepUntil([&] { return HomeShown(); }, 600));
        Frames(15);  // past the new-item row's wait
    }
    // Finds the object by name at any depth below home and invokes its handlers directly, so their
    // effects can be checked on the next line without running a frame.
    void Press(const char* name) {
        Transform* t = TransformExtension::FindTransformRecursive(Home()->transform(), name);
        ASSERT_NE(t, nullptr) << name;
        t->gameObject()->GetComponent<Platform::Button>()->onClick.Invoke();
    }
    int NewTiles() { return Home()->trContentNewItem->childCount(); }
    int Events(const std::string& name) const {
        int n = 0;
        for (auto& e : analytics) n += e.name == name;
        return n;
    }

    std::vector<Testing::RecordingAnalytics::Event> analytics;
    std::vector<Platform::AdRevenue> revenues;
};

TEST_F(UIHomeTest, TheScreenRegistersItselfAndHidesTheTileMarks) {
    ToHome();
    ASSERT_NE(Home(), nullptr);
    Transform* maps = Home()->trContainMap.Get();
    ASSERT_NE(maps, nullptr);
    EXPECT_EQ(maps->childCount(), 4);
    for (int i = 0; i < maps->childCount(); ++i) {
        // activeSelf reads the mark's own flag, so a hidden parent could not make this check pass.
        Transform* mark = TransformExtension::FindTransformRecursive(maps->GetChild(i), "active");
        ASSERT_NE(mark, nullptr);
        EXPECT_FALSE(mark->gameObject()->activeSelf());
    }
    EXPECT_TRUE(Home()->isNewItemLoaded());
    EXPECT_EQ(NewTiles(), 0);  // offline: the remote list never came
}

TEST_F(UIHomeTest, TheThirdTileEntersTheThirdMapAndClosesHome) {
    ToHome();
    Press("map3");
    // Tiles are named from 1 while mapSelected counts from 0, so "map3" gives 2.
    EXPECT_EQ(game().generalVariables->mapSelected, 2);
    EXPECT_FALSE(VexaFramework::GeneralVariables::isInHome);
    EXPECT_FALSE(HomeShown());
    GameplayMgr* field = GameplayMgr::Current();
    ASSERT_TRUE(field->goMap);
    // Searching backwards from position 0 can only match at the start, so this tests a prefix and
    // accepts any suffix on the object's name.
    EXPECT_EQ(field->goMap->name.rfind("map3", 0), 0u);
    // The in-game screen shows over the map.
    EXPECT_TRUE(game().popupMgr->CheckPopupActive(UIName::UIGameplay));
}

TEST_F(UIHomeTest, TheNewItemRowIsBuiltOnceAndKeptAcrossVisits) {
    // Filled before home is awaited, because the row reads the list when it is built and not
    // again.
    game().gameDataMgr->newItems = {ObjectID::Knife, ObjectID::Pistol, ObjectID::Wood};
    ToHome();
    ASSERT_EQ(NewTiles(), 3);
    for (int i = 0; i < 3; ++i) {
        Transform* tag = TransformExtension::FindTransformRecursive(Home()->trContentNewItem->GetChild(i), "tagnew");
        ASSERT_NE(tag, nullptr);
        EXPECT_TRUE(tag->gameObject()->activeSelf());
        // Knife and Pistol are not drawn yet: their category's glyph stands in.
        Transform* icon = TransformExtension::FindTransformRecursive(Home()->trContentNewItem->GetChild(i), "icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_NE(icon->gameObject()->GetComponent<Platform::Image>()->sprite, nullptr) << i;
    }
    UIHome* first = Home();
    Press("map1");
    Frames(5);
    // A fourth item added between the visits tells the outcomes apart: a rebuilt row would hold 4
    // tiles, a kept one still holds 3.
    game().gameDataMgr->newItems.push_back(ObjectID::Axe);
    game().sceneMgr->LoadSceneHome();
    Frames(20);
    EXPECT_EQ(Home(), first);  // the pooled instance again
    EXPECT_EQ(NewTiles(), 3);
}

// A screen that cannot be opened leaves the player on home with a toast, never a blank screen;
// the missing library is reported once, the toast shows at every press.
TEST_F(UIHomeTest, TheModButtonWithoutItsLibraryKeepsHomeAndSaysSo) {
    ToHome();
    Platform::LogCounter log;
    Press("bt_mod");
    // The event counts presses, not opened screens: it rises to 2 although the editor never shows.
    EXPECT_EQ(Events("ModEditorEvent_Enter"), 1);
    EXPECT_TRUE(HomeShown());
    EXPECT_EQ(game().popupMgr->dictPopupTexts.count(VexaFramework::PopupMgr::kNotAvailableText), 1u);
    EXPECT_EQ(log.errors(), 1u);
    Frames(5);
    Press("bt_mod");
    EXPECT_EQ(Events("ModEditorEvent_Enter"), 2);
    EXPECT_TRUE(HomeShown());
    EXPECT_EQ(log.errors(), 1u);
    EXPECT_TRUE(VexaFramework::GeneralVariables::isInHome);
}

}  // namespace
