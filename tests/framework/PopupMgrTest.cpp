#include <gtest/gtest.h>

#include "framework/GameMgr.h"
#include "framework/PopupMgr.h"
#include "framework/PopupText.h"
#include "framework/SimplePool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "tests/support/GameFixture.h"

using namespace VexaFramework;
using Platform::GameObject;

namespace {

class PopupMgrTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(BootToGameMgr());
        popups = GameMgr::instance->popupMgr.get();
    }
    PopupMgr* popups = nullptr;
};

TEST_F(PopupMgrTest, ScreenOpenedClosedAndReopenedFromItsPool) {
    EXPECT_FALSE(popups->CheckPopupActive(UIName::UIHome));  // never shown
    popups->HidePopUp(UIName::UIHome);                       // nothing to hide
    GameObject* first = popups->ShowPopup(UIName::UIHome, CanvasType::CanvasMainHome);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent()->name, "CanvasHome");
    EXPECT_TRUE(first->dontDestroyOnLoad);
    EXPECT_TRUE(popups->CheckPopupActive(UIName::UIHome));
    SimplePool::Despawn(first);  // the screen closes itself
    EXPECT_FALSE(popups->CheckPopupActive(UIName::UIHome));
    GameObject* again = popups->ShowPopup(UIName::UIHome, CanvasType::CanvasPopupHome);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->parent()->name, "CanvasPopupHome");
    // Shown twice: a second instance.
    GameObject* second = popups->ShowPopup(UIName::UIHome, CanvasType::CanvasPopupHome);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->transform()->parent()->GetChild(second->transform()->parent()->childCount() - 1),
              second->transform());
    popups->HidePopUp(UIName::UIHome);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_TRUE(first->activeSelf());
}

// A screen whose layout cannot be opened leaves the player where they were, with a toast (the
// missing template is reported once, the toast shows at every try).
TEST_F(PopupMgrTest, MissingScreenTemplateShowsNothingButAToast) {
    // Every screen has its template now: point one at a path that holds none.
    popups->uiPrefabs[UIName::PopupLogin] = {nullptr, "UI/NoSuchScreen"};
    Platform::LogCounter log;
    EXPECT_EQ(popups->ShowPopup(UIName::PopupLogin, CanvasType::CanvasPopupGeneral), nullptr);
    EXPECT_FALSE(popups->CheckPopupActive(UIName::PopupLogin));
    EXPECT_EQ(popups->dictPopupTexts.count(VexaFramework::PopupMgr::kNotAvailableText), 1u);
    EXPECT_EQ(popups->ShowPopup(UIName::PopupLogin, CanvasType::CanvasPopupGeneral), nullptr);
    EXPECT_EQ(log.errors(), 1u);
}

TEST_F(PopupMgrTest, CanvasSwitchesTurnTheHomeAndPlayPairs) {
    popups->DeactiveCanvasHome();
    EXPECT_FALSE(popups->trCanvasHome->gameObject()->activeSelf());
    EXPECT_FALSE(popups->trCanvasPopupHome->gameObject()->activeSelf());
    EXPECT_TRUE(popups->trCanvasPopupGeneral->gameObject()->activeSelf());
    popups->ActiveCanvasGameplay();
    EXPECT_TRUE(popups->trCanvasGameplay->gameObject()->activeSelf());
    EXPECT_TRUE(popups->trCanvasPopupGameplay->gameObject()->activeSelf());
}

TEST_F(PopupMgrTest, ToastsOfTheSameTextDoNotStackAndLeaveAfterThreeSecondsEvenPaused) {
    Platform::Transform* canvas = popups->trCanvasPopupGeneral.Get();
    int before = canvas->childCount();
    Platform::Time::SetTimeScale(0);
    popups->ShowPopupText("Saved!", CanvasType::CanvasPopupGeneral);
    popups->ShowPopupText("Saved!", CanvasType::CanvasPopupGeneral);
    popups->ShowPopupText("Deleted", CanvasType::CanvasPopupGeneral);
    ASSERT_EQ(canvas->childCount(), before + 2);
    GameObject* saved = popups->dictPopupTexts["Saved!"].Get();
    GameObject* deleted = popups->dictPopupTexts["Deleted"].Get();
    EXPECT_EQ(deleted->transform()->GetSiblingIndex(), canvas->childCount() - 1);  // the later on top
    EXPECT_EQ(saved->GetComponent<PopupText>()->txt_content->text(), "Saved!");
    Frames(170);
    EXPECT_TRUE(saved->activeSelf());
    Frames(20);
    EXPECT_FALSE(saved->activeSelf());
    EXPECT_FALSE(deleted->activeSelf());
    EXPECT_TRUE(popups->dictPopupTexts.empty());
    Platform::Time::SetTimeScale(1);
}

// A toast hidden early and handed to another text keeps that text for its own 3 s.
TEST_F(PopupMgrTest, AReusedToastIsNotHiddenByTheTimerOfItsEarlierText) {
    popups->ShowPopupText("first", CanvasType::CanvasPopupGeneral);
    GameObject* toast = popups->dictPopupTexts["first"].Get();
    Frames(60);
    toast->GetComponent<PopupText>()->Despawn();
    popups->ShowPopupText("first", CanvasType::CanvasPopupGeneral);  // still blocked
    EXPECT_FALSE(toast->activeSelf());
    popups->ShowPopupText("second", CanvasType::CanvasPopupGeneral);
    ASSERT_EQ(popups->dictPopupTexts["second"].Get(), toast);  // the pool handed it out again
    Frames(150);                                               // past the first text's 3 s
    EXPECT_TRUE(toast->activeSelf());
    EXPECT_EQ(popups->dictPopupTexts.count("first"), 0u);
    Frames(40);  // past the second text's 3 s
    EXPECT_FALSE(toast->activeSelf());
}

}  // namespace
