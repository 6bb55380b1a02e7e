/*
 * Boots the game to its home screen, opens the mod editor on each template whose file can be found
 * and saves three pictures of it, then one picture of the template chooser. Frames are run after
 * each click so that the change has been drawn before the picture is saved. Apart from one colour
 * check on the tomato, the test asks only that the editor opens and that the pictures can be taken
 * and written.
 */
#include <gtest/gtest.h>

#include "framework/GameMgr.h"
#include "framework/PopupMgr.h"
#include "framework/PrefabConfig.h"
#include "framework/SimplePool.h"
#include "framework/UIMgr.h"
#include "modeditor/UIChooseTemplate.h"
#include "modeditor/UIModEditor.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "tests/support/GameFixture.h"
#include "tests/support/OffscreenPicture.h"

using namespace Tumbleworks;
using VexaFramework::GameMgr;

namespace {

/// The editor drawn off-screen on each template that has landed, left under
/// test-output/modeditor/ for a look.
class ModEditorPictureTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        picture = std::make_unique<Testing::OffscreenPicture>(1100, 600);
        ASSERT_TRUE(picture->ok());
        Platform::Input::SetScreenSize({1100, 600});
        Platform::Screen::SetSize(1100, 600);
        ASSERT_TRUE(BootToHome());
    }
    // The engine is shut down while the off-screen picture still exists. It may be null here when
    // the set-up stopped early.
    void TearDown() override {
        if (engine) engine->Shutdown();
        picture.reset();
        GameFixture::TearDown();
    }
    std::unique_ptr<Testing::OffscreenPicture> picture;
};

TEST_F(ModEditorPictureTest, TheEditorOnEachLandedTemplate) {
    GameMgr& game = *GameMgr::instance;
    game.popupMgr->HidePopUp(UIName::UIHome);  // as the home screen's MODS does
    int shown = 0;
    for (const auto& [id, path] : VexaFramework::PrefabConfig::ModTemplatePath()) {
        // A template without its .json file is passed over, and the count at the end keeps a run
        // that skipped every template from passing.
        if (Platform::Resources::FindFile(path, {".json"}).empty()) continue;
        // Both fields are static and are set before the popup opens, so no choice from the
        // previous turn is left in them.
        UIModEditor::typeMobSelected = id;
        UIModEditor::fileModEditing = nullptr;
        game.popupMgr->ShowPopup(UIName::UIModEditor, CanvasType::CanvasPopupHome);
        auto* editor = dynamic_cast<UIModEditor*>(game.uiMgr->uiModEditor.Get());
        ASSERT_NE(editor, nullptr);
        editor->LoadDefaultMod();
        editor->OnClickSelectTexture();
        Frames(3);
        auto shot = picture->Shot();
        ASSERT_TRUE(shot);
        // The first part's canvas fills the middle of the view with the head's colour (the
        // tomato's is red).
        Platform::Color32 middle = shot->GetPixel32(550, 300);
        if (id == ObjectID::TomatoMan) EXPECT_GT(middle.r, middle.b + 60);
        EXPECT_TRUE(picture->Save("modeditor", "editor-" + VexaFramework::EnumName(id) + ".png"));
        editor->OnClickSetCollider();
        Frames(2);
        EXPECT_TRUE(picture->Save("modeditor", "colliders-" + VexaFramework::EnumName(id) + ".png"));
        editor->OnClickItemSetting();
        Frames(2);
        EXPECT_TRUE(picture->Save("modeditor", "item-" + VexaFramework::EnumName(id) + ".png"));
        // The parts are cleared while the editor is still open, and only then does it go back to
        // the pool, because the next turn opens the editor again.
        editor->ClearAllMobObject();
        VexaFramework::SimplePool::Despawn(editor->gameObject());
        ++shown;
    }
    EXPECT_GE(shown, 1);
    game.popupMgr->ShowPopup(UIName::UIChooseTemplate, CanvasType::CanvasPopupHome);
    Frames(2);
    EXPECT_TRUE(picture->Save("modeditor", "chooser.png"));
}

}  // namespace
