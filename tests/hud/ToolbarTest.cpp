/*
 * Presses the toolbar's buttons through their click handlers and checks what follows in the time
 * scale, the shared flags, the icons, the play field and the popups. ToolbarTest starts each test
 * in play with the tutorial closed; StoreButtonTest adds a loopback server for the maintenance
 * notice, and PauseQuitTest adds a quit with a chosen play time. Handlers run at once, so many
 * checks follow a press directly, while removals, animations and network answers are given frames
 * first. Flags, stored preferences and static settings outlast a single press, so the table tests
 * reset them for each row.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "framework/PrefsMgr.h"
#include "hud/PopupServerMaintain.h"
#include "hud/PopupSettingGameplay.h"
#include "online/ServerConfig.h"
#include "online/ServerMgr.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/Time.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/hud/GameplayScreenFixture.h"
#include "tests/support/LoopbackServer.h"

using namespace Platform;
using namespace Tumbleworks;
using namespace VexaFramework;

namespace {

class ToolbarTest : public Testing::GameplayScreenFixture {
protected:
    void SetUp() override {
        GameplayScreenFixture::SetUp();
        EnterPlay();
        // A tutorial left open would sit over the screen the tests press.
        game().popupMgr->HidePopUp(UIName::UITutorial);
        Frames(1);
    }
    GeneralVariables& flags() { return *game().generalVariables; }
    Toolbar& bar() { return ui().toolbar; }
    // The button is found by name at any depth, the icon by its path below that button, since icon
    // names such as "icon" recur under several buttons.
    bool IconShown(std::string_view button, std::string_view icon) {
        return Shown(TransformExtension::FindTransformWithPath(Find(button), icon));
    }
    Color SlowTint() {
        auto* icon = TransformExtension::FindTransformWithPath(Find("bt_SlowMotion"), "icon");
        return icon->gameObject()->GetComponent<Image>()->color;
    }
    // Blue close to zero is taken as the yellow tint of active slow motion; red and green are not
    // checked.
    bool Yellow() { return SlowTint().b < 0.1f; }
    // Places a wooden crate and registers it with the field, since undo and clear are checked
    // against the field's own list. Returns null when the prefab is missing or not valid.
    GameObject* Crate(float x) {
        auto prefab = Resources::Load<Template>("Items/Wood");
        GameObject* g = prefab && prefab->valid() ? Instantiator::Instantiate(*prefab, Vector3{x, 2, 0}, 0) : nullptr;
        if (g) field().AddObjectToList(g, ObjectID::Wood);
        return g;
    }
};

// Press sequences and what the time scale, the flags and the icons are afterwards.
TEST_F(ToolbarTest, PauseAndSlowMotionKeepFlagsIconsAndSpeedTogether) {
    enum P { Pause, Slow, Clear, Continue };
    struct Case {
        const char* name;
        std::vector<P> presses;
        float scale;
        bool paused, slow;
    };
    // Pause and slow motion are separate flags, and pause wins while both are set. For "slow,
    // pause, resume" the scale goes 0.2, 0, 0.2: resuming returns to the slow speed, not to 1.
    const Case cases[] = {
        {"pause", {Pause}, 0, true, false},
        {"pause, resume", {Pause, Pause}, 1, false, false},
        {"slow", {Slow}, 0.2f, false, true},
        {"slow, slow", {Slow, Slow}, 1, false, false},
        {"slow, pause, resume", {Slow, Pause, Pause}, 0.2f, false, true},
        {"pause, slow: still stopped", {Pause, Slow}, 0, true, true},
        {"pause, slow, resume", {Pause, Slow, Pause}, 0.2f, false, true},
        {"slow, pause, clear all", {Slow, Pause, Clear}, 1, false, false},
        {"pause, continue", {Pause, Continue}, 1, false, false},
        {"slow, continue", {Slow, Continue}, 0.2f, false, true},
        {"slow, pause, continue", {Slow, Pause, Continue}, 0.2f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each row from the same state, as the rows share one running game.
        ui().ResetUI();
        // The switch is the whole loop body, so a break ends one press and the loop goes on to the
        // next.
        for (P p : c.presses) switch (p) {
                case Pause:
                    Click(Find("bt_PauseResume"));
                    break;
                case Slow:
                    Click(Find("bt_SlowMotion"));
                    break;
                case Clear:
                    Click(Find("bt_clearAll"));
                    break;
                case Continue: {
                    Click(Find("bt_setting"));
                    // Opening the settings stops time by itself, even when no pause was pressed
                    // before.
                    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
                    // The popup lives on its own canvas, outside the tree Find searches. If it did
                    // not open, null goes to Click, which reports the failure.
                    auto* popup = game().popupMgr->CheckPopupActive(UIName::PopupSettingGameplay)
                                      ? TransformExtension::FindTransformRecursive(
                                            game().popupMgr->trCanvasPopupGameplay.Get(), "bt_continue")
                                      : nullptr;
                    Click(popup);
                    EXPECT_FALSE(game().popupMgr->CheckPopupActive(UIName::PopupSettingGameplay));
                    break;
                }
            }
        EXPECT_FLOAT_EQ(Time::timeScale(), c.scale);
        EXPECT_EQ(flags().isPauseGame, c.paused);
        EXPECT_EQ(flags().isSlowMotion, c.slow);
        // Both icons are checked, so a state showing the two together, or neither, fails.
        EXPECT_EQ(IconShown("bt_PauseResume", "icon_resume"), c.paused);
        EXPECT_EQ(IconShown("bt_PauseResume", "icon_pause"), !c.paused);
        EXPECT_EQ(Yellow(), c.slow);
    }
}

TEST_F(ToolbarTest, HidingAndShowingTheDisplay) {
    const char* controls[] = {"bt_autoAttackAll",    "bt_PauseResume",         "bt_SlowMotion",      "left",
                              "containRightContent", "bt_ShowHideLeftContent", "bt_ShowHideTabRight"};
    // Only the difference matters, since entering play may already have asked for adverts.
    int before = ads;
    Click(Find("bt_ShowHideAll"));
    EXPECT_FALSE(ui().isShowingAllMenu);
    for (const char* name : controls) EXPECT_FALSE(Shown(Find(name))) << name;
    EXPECT_FALSE(Shown(Find("bt_Shop")));
    EXPECT_TRUE(IconShown("bt_ShowHideAll", "icon_show"));
    EXPECT_FALSE(IconShown("bt_ShowHideAll", "icon_hide"));
    Click(Find("bt_ShowHideAll"));
    EXPECT_TRUE(ui().isShowingAllMenu);
    for (const char* name : controls) EXPECT_TRUE(Shown(Find(name))) << name;
    EXPECT_TRUE(Shown(Find("bt_Shop")));
    EXPECT_FALSE(IconShown("bt_ShowHideAll", "icon_show"));
    // Hiding and showing each ask for one interstitial.
    EXPECT_EQ(ads - before, 2);

    // Clear All while hidden brings the display back; the next press hides it.
    Click(Find("bt_ShowHideAll"));
    Click(Find("bt_clearAll"));
    EXPECT_TRUE(ui().isShowingAllMenu);
    EXPECT_TRUE(Shown(Find("left")));
    Click(Find("bt_ShowHideAll"));
    EXPECT_FALSE(Shown(Find("left")));
    // Shows everything again, so the panel checks below start from a visible display.
    Click(Find("bt_ShowHideAll"));

    // With the left panel slid out, the store stays hidden through hide and show all.
    Click(Find("bt_ShowHideLeftContent"));
    EXPECT_FALSE(ui().isShowingLeftContent);
    // Read with no frame in between: the panel's position is already at its end value when the
    // press returns.
    EXPECT_FLOAT_EQ(ui().rectLeftContent->anchoredPosition().x, -259);
    EXPECT_FLOAT_EQ(RectOf(Find("bt_ShowHideLeftContent")->gameObject())->anchoredPosition().x, 31);
    Click(Find("bt_ShowHideAll"));
    Click(Find("bt_ShowHideAll"));
    // Show all must respect the slid-out panel; the store button returns only when the panel
    // itself does, in the next press.
    EXPECT_FALSE(Shown(Find("bt_Shop")));
    Click(Find("bt_ShowHideLeftContent"));
    EXPECT_TRUE(Shown(Find("bt_Shop")));
    EXPECT_FLOAT_EQ(ui().rectLeftContent->anchoredPosition().x, 245);
    // The arrow's angle is read after some frames, unlike the panel's position.
    Frames(12);
    auto* icon = TransformExtension::FindTransformWithPath(Find("bt_ShowHideLeftContent"), "icon");
    EXPECT_NEAR(icon->localRotationZ(), 90, 0.01);

    // The right tabs.
    Click(Find("bt_ShowHideTabRight"));
    EXPECT_FALSE(Shown(Find("containRightContent")));
    EXPECT_NEAR(TransformExtension::FindTransformWithPath(Find("bt_ShowHideTabRight"), "icon")->localRotationZ(), 180,
                0.01);
    Click(Find("bt_ShowHideTabRight"));
    EXPECT_TRUE(Shown(Find("containRightContent")));
}

TEST_F(ToolbarTest, AFlippedCategoryStaysFlippedAcrossTabs) {
    ui().OnClickTab(CategoryItemType::Material, false);
    Click(Find("bt_flip"));
    EXPECT_TRUE(ui().isFlipSelectedItem);
    EXPECT_EQ(Events("FlipItemInMenu"), 1);
    // The flip belongs to the category: Living starts unflipped, and going back to Material brings
    // its flip back without another press.
    ui().OnClickTab(CategoryItemType::Living, false);
    EXPECT_FALSE(ui().isFlipSelectedItem);
    ui().OnClickTab(CategoryItemType::Material, false);
    EXPECT_TRUE(ui().isFlipSelectedItem);
    // The button's scale is given frames to reach -1 on x, which mirrors the picture.
    Frames(20);
    EXPECT_NEAR(ItemButton(ObjectID::Wood)->localScale().x, -1, 0.01);
    ui().OnClickItem(CategoryItemType::Material, ObjectID::Wood);
    EXPECT_TRUE(IUIGameplay::Current().IsFlipSelectedItem());
}

TEST_F(ToolbarTest, UndoClearAndDeleteSelection) {
    GameObject* a = Crate(-1);
    GameObject* b = Crate(1);
    ASSERT_TRUE(a && b);
    Click(Find("bt_undo"));
    // The list is read a frame after each removal here.
    Frames(1);
    EXPECT_EQ(field().allObjects.size(), 1u);
    // Only a is selected, and the list must end up empty, which fits undo having taken b, the
    // newer crate.
    field().multilObjectSelected = {a};
    Click(Find("bt_clearLiving"));
    Frames(1);
    EXPECT_TRUE(field().allObjects.empty());
    // The field is empty by now, so clear all needs a new crate to prove anything.
    Crate(0);
    Click(Find("bt_clearAll"));
    Frames(1);
    EXPECT_TRUE(field().allObjects.empty());
}

TEST_F(ToolbarTest, SaveOpensThePopupOnlyForASelection) {
    Click(Find("bt_save"));
    EXPECT_FALSE(game().popupMgr->CheckPopupActive(UIName::PopupSaveGroupItem));
    // One selected object is enough for the save popup to open.
    field().multilObjectSelected = {Crate(0)};
    Click(Find("bt_save"));
    EXPECT_TRUE(game().popupMgr->CheckPopupActive(UIName::PopupSaveGroupItem));
    ui().OffButtonSave();
    EXPECT_FALSE(Shown(Find("bt_save")));
}

// A multi-selection shows the save button over the action menu built into the same container.
TEST_F(ToolbarTest, TheSaveButtonShowsOverTheMenuOfAMultiSelection) {
    field().multilObjectSelected = {Crate(-1), Crate(1)};
    field().ShowMenuActionMultilObject();
    Frames(1);
    Transform* save = Find("bt_save");
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(Shown(save));
    // The last child is drawn over its siblings, so the button must stay last after the menu has
    // added its own entries.
    EXPECT_EQ(save->parent()->GetChild(save->parent()->childCount() - 1), save);
}

TEST_F(ToolbarTest, AutoAttackMarkFollowsEachPress) {
    auto* mark = TransformExtension::FindTransformWithPath(Find("bt_autoAttackAll"), "active");
    ASSERT_NE(mark, nullptr);
    // The starting state is not assumed; the test asks only that a press inverts it.
    bool before = Shown(mark);
    Click(Find("bt_autoAttackAll"));
    EXPECT_EQ(Shown(mark), !before);
    GoHome();
    EnterPlay();
    // The same pointer is read after leaving and re-entering play, so this relies on the screen
    // being kept rather than rebuilt, and on the mark surviving the trip.
    EXPECT_EQ(Shown(mark), !before);
}

// The store button against a loopback notice: nothing, the store's stand-in toast, or the notice.
class StoreButtonTest : public ToolbarTest {
protected:
    void SetUp() override {
        ToolbarTest::SetUp();
        // A static setting, so the old address is saved here and put back in TearDown. The server
        // member is constructed before SetUp runs, so its URL is available.
        savedMaintain_ = ServerConfig::URL_MAINTAIN;
        ServerConfig::URL_MAINTAIN = server.Url("/maintain.json");
    }
    void TearDown() override {
        ServerConfig::URL_MAINTAIN = savedMaintain_;
        // Undoes the one-second limit of the stalled-notice test, which would otherwise carry over
        // to later tests.
        HttpClient::defaultTimeoutSeconds = 60;
        ToolbarTest::TearDown();
    }
    // Presses the store button and runs the game until no request is open. The loading overlay
    // must be up right after the press and gone at the end, whatever the answer was.
    void PressAndWait() {
        Click(Find("bt_Shop"));
        EXPECT_TRUE(Shown(game().popupMgr->loadingOverlay.Get()));
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The answer comes in real time, not game time, hence the short sleep between frames. The
        // ten-second limit keeps a request that never closes from hanging the test.
        while (HttpClient::Get().openCount() > 0 && std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // One more frame after the last request closes, for its result to reach the screen.
        Frames(1);
        EXPECT_FALSE(Shown(game().popupMgr->loadingOverlay.Get()));
    }
    bool Store() { return game().popupMgr->CheckPopupActive(UIName::PopupStore); }
    bool Maintain() { return game().popupMgr->CheckPopupActive(UIName::PopupMaintain); }
    std::string savedMaintain_;
    Testing::LoopbackServer server;
};

// A missing notice is an error status: nothing opens and the player reads the sentence.
TEST_F(StoreButtonTest, NoNoticeOpensNothingAndSaysSo) {
    server.On("GET", "/maintain.json", {404, ""});
    PressAndWait();
    EXPECT_FALSE(Store());
    // Toasts are looked up by their text, so this checks the exact sentence as well as its
    // presence.
    EXPECT_EQ(game().popupMgr->dictPopupTexts.count(ServerMgr::kUnreachableText), 1u);
    EXPECT_FALSE(Maintain());
}

TEST_F(StoreButtonTest, NotUnderMaintenanceGoesToTheStore) {
    server.On("GET", "/maintain.json", {200, R"({"maintain":false,"time_start":0,"time_end":0,"message":""})"});
    PressAndWait();
    EXPECT_TRUE(Store());
    EXPECT_FALSE(Maintain());
}

TEST_F(StoreButtonTest, UnderMaintenanceShowsTheNotice) {
    server.On("GET", "/maintain.json",
              {200, R"({"maintain":true,"time_start":1700000000,"time_end":1700003600,"message":"Back soon"})"});
    PressAndWait();
    ASSERT_TRUE(Maintain());
    auto* popup = dynamic_cast<PopupServerMaintain*>(game().uiMgr->popupServerMaintain.Get());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->txtMessage->text(), "Back soon");
    // The notice carries Unix seconds: 1700000000 is 22:13:20 UTC, shown without its seconds, and
    // 3600 more gives 23:13.
    EXPECT_EQ(popup->txtTimeStart->text(), "2023-11-14 22:13 UTC");
    EXPECT_EQ(popup->txtTimeEnd->text(), "2023-11-14 23:13 UTC");
    EXPECT_FALSE(Store());
}

// -1 is no endless wait: a stalled notice ends at the client's time-out, with a toast the player
// can read (a sentence, never the failure's code name).
TEST_F(StoreButtonTest, AStalledNoticeEndsAtTheTimeOutWithASentence) {
    Testing::LoopbackServer::Answer late{200, R"({"maintain":true})"};
    // Three seconds is past the client's one-second limit but well within PressAndWait's ten, so
    // it is the time-out that ends the wait.
    late.delaySeconds = 3;
    server.On("GET", "/maintain.json", late);
    HttpClient::defaultTimeoutSeconds = 1;
    PressAndWait();
    EXPECT_FALSE(Maintain());
    EXPECT_FALSE(Store());
    EXPECT_EQ(game().popupMgr->dictPopupTexts.count(ServerMgr::kUnreachableText), 1u);
}

// Text that is not JSON, a JSON array and a field of the wrong type all give no notice. An empty
// object does give one, so the fields are optional.
TEST(MaintainNoticeTest, ReadsTheNoticeOrNothing) {
    auto ok = ServerMgr::ParseMaintain(R"({"maintain":true,"time_start":5,"time_end":9,"message":"m"})");
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->maintain);
    EXPECT_EQ(ok->time_end, 9);
    EXPECT_EQ(ok->message, "m");
    EXPECT_FALSE(ServerMgr::ParseMaintain("not json"));
    EXPECT_FALSE(ServerMgr::ParseMaintain("[1]"));
    EXPECT_FALSE(ServerMgr::ParseMaintain(R"({"maintain":"yes"})"));
    EXPECT_TRUE(ServerMgr::ParseMaintain("{}"));
}

// Quitting from the pause popup: the rate prompt within the limits, once per launch.
class PauseQuitTest : public ToolbarTest {
protected:
    void Quit(float sinceLaunch) {
        // Moves the entry mark into the past instead of waiting: with 61 the game believes play
        // began 61 seconds ago.
        flags().markTimeEnterGame = Time::time() - sinceLaunch;
        Click(Find("bt_setting"));
        Click(TransformExtension::FindTransformRecursive(game().popupMgr->trCanvasPopupGameplay.Get(), "bt_quit"));
    }
    bool RateShown() { return game().popupMgr->CheckPopupActive(UIName::PopupRate); }
};

TEST_F(PauseQuitTest, TheRatePromptTable) {
    struct Case {
        const char* name;
        float sinceLaunch, stored;
        int shownBefore;
        bool shown;
    };
    // Each refused row breaks one limit. 61 + 240 = 301 passes, while 61 + 239 = 300 does not, so
    // the total must be above 300. 60 + 400 is ample in total but fails on the current launch,
    // which must be above 60. The last row has time enough and fails on its three earlier
    // showings.
    const Case cases[] = {
        {"61 s with 240 s stored", 61, 240, 0, true},
        {"61 s with 239 s stored: exactly 300", 61, 239, 0, false},
        {"exactly 60 s", 60, 400, 0, false},
        {"shown three times already", 500, 500, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row; otherwise the prompt shown in the first row would be the reason
        // the later ones are refused.
        flags().isShowRateInSession = false;
        PrefsMgr::TotalTimePlay(c.stored);
        PrefsMgr::TotalShowRate(c.shownBefore);
        game().popupMgr->HidePopUp(UIName::PopupRate);
        int before = ads;
        Quit(c.sinceLaunch);
        EXPECT_EQ(RateShown(), c.shown);
        // Quitting asks for one interstitial whether or not the prompt appears.
        EXPECT_EQ(ads - before, 1);
        EXPECT_TRUE(game().popupMgr->CheckPopupActive(UIName::UIHome));
        // The settings popup stopped time, so quitting has to start it again.
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
        // The stored count goes up only when the prompt was really shown.
        EXPECT_EQ(PrefsMgr::TotalShowRate(), c.shownBefore + (c.shown ? 1 : 0));
        // Quit presses buttons of the in-game screen, so the next row has to start in play.
        EnterPlay();
    }
    // A second quit in the same launch shows it no more.
    PrefsMgr::TotalShowRate(0);
    game().popupMgr->HidePopUp(UIName::PopupRate);
    flags().isShowRateInSession = false;
    PrefsMgr::TotalTimePlay(1000);
    Quit(100);
    EXPECT_TRUE(RateShown());
    game().popupMgr->HidePopUp(UIName::PopupRate);
    // The session flag is left alone this time. Play time is still ample and the prompt has been
    // counted once since the reset to 0, so the flag is what refuses the second quit.
    EnterPlay();
    Quit(100);
    EXPECT_FALSE(RateShown());
}

}  // namespace
