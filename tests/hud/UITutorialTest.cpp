/*
 * Checks the tutorial popup, from its page scaling to when it appears and how it pages. The
 * fixture enters play as a player who has not seen the tutorial, so the popup opens by itself and
 * the tests work on that instance. Pages, dots and currentIndexTut share one order, the child
 * order of the content object. Each page shown also sets a stored flag for its type, which the
 * tests read back through PrefsMgr.
 */
#include <gtest/gtest.h>

#include "framework/GameConfig.h"
#include "framework/PrefsMgr.h"
#include "hud/ItemUITutorialType.h"
#include "hud/UITutorial.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/hud/GameplayScreenFixture.h"

using namespace Platform;
using namespace Tumbleworks;
using namespace VexaFramework;

namespace {

TEST(UITutorialScaleTest, WiderScreensShrinkThePages) {
    // The numbers fit a reference aspect of 1100:600 divided by the screen's aspect: 1.8333 /
    // 2.2222 = 0.825. At 1600 by 1200 the quotient would be 1.375, so the result is capped at 1.
    EXPECT_NEAR(UITutorial::PageScale(2400, 1080), 0.825f, 1e-3);
    EXPECT_FLOAT_EQ(UITutorial::PageScale(1600, 1200), 1);
    EXPECT_FLOAT_EQ(UITutorial::PageScale(1100, 600), 1);
}

class UITutorialTest : public Testing::GameplayScreenFixture {
protected:
    // Set in the constructor, which gtest runs before SetUp, so the fixture's setup already finds
    // the value.
    UITutorialTest() { tutorialSeen = false; }
    UITutorial* Tutorial() { return dynamic_cast<UITutorial*>(game().uiMgr->uiTutorial.Get()); }
    bool Open() { return game().popupMgr->CheckPopupActive(UIName::UITutorial); }
    // Gives the index of the single lit dot, -1 when none is lit and -2 when several are. Once at
    // -2 it stays there, since only -1 lets an index in.
    int MarkShown(UITutorial& t) {
        int shown = -1;
        for (int i = 0; i < t.trContainDots->childCount(); ++i)
            if (Shown(t.trContainDots->GetChild(i)->GetChild(0))) shown = shown == -1 ? i : -2;
        return shown;
    }
    TutorialType PageType(UITutorial& t, int i) {
        return t.rectContentTut->transform()->GetChild(i)->gameObject()->GetComponent<ItemUITutorialType>()->tutType;
    }
};

// The first entry into play shows the drop-item page alone; closing stores the flag at once and
// the popup goes when "hide" ends.
TEST_F(UITutorialTest, FirstPlayShowsTheDropItemPageAndCloseHidesIt) {
    EnterPlay();
    ASSERT_TRUE(Open());
    UITutorial& t = *Tutorial();
    EXPECT_EQ(PageType(t, t.currentIndexTut), TutorialType::DropItem);
    EXPECT_TRUE(PrefsMgr::IsShowTutType(TutorialType::DropItem));
    EXPECT_FALSE(Shown(t.btNext->gameObject()));
    EXPECT_FALSE(Shown(t.trContainDots.Get()));
    EXPECT_EQ(t.txtDesciptionTut->text(), GameConfig::DescriptionTutorials.at(TutorialType::DropItem));
    EXPECT_EQ(t.dictTutObjects.size(), 12u);
    EXPECT_EQ(t.trContainDots->childCount(), 12);
    Click(TransformExtension::FindTransformRecursive(t.transform(), "bt_close"));
    EXPECT_TRUE(PrefsMgr::IsShowTutorial());
    EXPECT_TRUE(Open());
    Frames(30);
    EXPECT_FALSE(Open());
    GoHome();
    EnterPlay();
    EXPECT_FALSE(Open());
}

TEST_F(UITutorialTest, ForcedPageAndPagingWithWrapAround) {
    EnterPlay();
    UITutorial& t = *Tutorial();
    // With false the page stands alone, without paging buttons; with true, as below, the next
    // button and the dots appear.
    t.ForceShowTut(TutorialType::UseConnectTool, false);
    EXPECT_TRUE(Shown(t.dictTutObjects[TutorialType::UseConnectTool].Get()));
    EXPECT_TRUE(PrefsMgr::IsShowTutType(TutorialType::UseConnectTool));
    EXPECT_FALSE(Shown(t.btPrev->gameObject()));
    EXPECT_EQ(t.txtDesciptionTut->text(), GameConfig::DescriptionTutorials.at(TutorialType::UseConnectTool));

    t.ForceShowTut(PageType(t, 0), true);
    EXPECT_TRUE(Shown(t.btNext->gameObject()));
    EXPECT_TRUE(Shown(t.trContainDots.Get()));
    EXPECT_EQ(MarkShown(t), 0);
    // Stepping back from page 0 wraps to 11, the last of 12.
    t.PrevTut();
    Frames(20);
    EXPECT_EQ(t.currentIndexTut, 11);
    EXPECT_EQ(MarkShown(t), 11);
    EXPECT_TRUE(PrefsMgr::IsShowTutType(PageType(t, 11)));
    // From 11 the two presses wrap to 0 and then reach 1.
    t.NextTut();
    t.NextTut();  // a second press settles the first slide and goes on from there
    Frames(20);
    EXPECT_EQ(t.currentIndexTut, 1);
    EXPECT_TRUE(PrefsMgr::IsShowTutType(PageType(t, 0)));
    EXPECT_TRUE(PrefsMgr::IsShowTutType(PageType(t, 1)));
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Shown(t.rectContentTut->transform()->GetChild(i)), i == 1) << i;
}

// A first material drop shows its page; the page does not come back.
TEST_F(UITutorialTest, AFirstMaterialDropShowsItsPageOnce) {
    EnterPlay();
    // The page from first play is closed first, so an open popup further down can only come from
    // the drop.
    game().popupMgr->HidePopUp(UIName::UITutorial);
    field().ClickItem(CategoryItemType::Material, ObjectID::Wood);
    field().SpawnItemAtPos({0, 3});
    ASSERT_TRUE(Open());
    UITutorial& t = *Tutorial();
    EXPECT_EQ(PageType(t, t.currentIndexTut), TutorialType::UseConnectTool);
    game().popupMgr->HidePopUp(UIName::UITutorial);
    field().SpawnItemAtPos({2, 3});
    // Passes when the popup is closed and also when it shows another page; only a repeat of this
    // page fails.
    EXPECT_FALSE(Open() && PageType(t, t.currentIndexTut) == TutorialType::UseConnectTool);
}

}  // namespace
