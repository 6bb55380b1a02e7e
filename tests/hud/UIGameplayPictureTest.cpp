#include <gtest/gtest.h>

#include <filesystem>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "tests/hud/GameplayScreenFixture.h"
#include "tests/support/OffscreenPicture.h"

using namespace Tumbleworks;

namespace {

/// The game drawn into an off-screen surface of the size the case gives, through the software
/// renderer the headless game uses.
class UIGameplayPictureTest : public Testing::GameplayScreenFixture {
protected:
    void Boot(int width, int height) {
        GameplayScreenFixture::SetUp();
        picture = std::make_unique<Testing::OffscreenPicture>(width, height);
        ASSERT_TRUE(picture->ok());
        Platform::Input::SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
        Platform::Screen::SetSize(width, height);
        Frames(2);
    }
    void SetUp() override {}
    void TearDown() override {
        if (engine) engine->Shutdown();
        picture.reset();
        GameplayScreenFixture::TearDown();
    }
    void Save(const std::string& name) { EXPECT_TRUE(picture->Save("gameplay", name)) << name; }
    /// Opens the Material menu, chooses the brick cube and drops one in front of the camera.
    void DropABrick() {
        Click(ui().dictMenuGroupItems[CategoryItemType::Material].tab.Get());
        Click(ItemButton(ObjectID::BrickCube));
        Platform::Vector3 cam = game().mainCamera->transform()->position();
        field().SpawnItemAtPos({cam.x + 0.6f, cam.y + 0.2f});
        Frames(50);
    }

    std::unique_ptr<Testing::OffscreenPicture> picture;
};

// The screen as a player first uses it, at the reference size and in a wide phone-like window:
// the Material menu open, the brick cube chosen and one dropped on the field.
TEST_F(UIGameplayPictureTest, TheMaterialMenuAndADrop) {
    Boot(1100, 600);
    EnterPlay();
    DropABrick();
    EXPECT_EQ(field().allObjects.size(), 1u);
    Save("material-1100x600.png");
}

TEST_F(UIGameplayPictureTest, TheMaterialMenuAndADropInAWideWindow) {
    Boot(2400, 1080);
    EnterPlay();
    DropABrick();
    EXPECT_EQ(field().allObjects.size(), 1u);
    Save("material-2400x1080.png");
}

// Each background on the first map, seen from farther out than play opens, with the rain.
TEST_F(UIGameplayPictureTest, EveryBackground) {
    Boot(1100, 600);
    EnterPlay();
    game().mainCamera->orthographicSize = 4;
    game().mainCamera->transform()->SetPosition({0, 2.5f, -10});
    ui().OnClickTabBackGround();
    for (const auto& row : data().dataBackgrounds) {
        ui().OnClickBackground(row.bgId, row.prefixPrefabName);
        Frames(2);
        Save("background-" + VexaFramework::EnumName(row.bgId) + ".png");
    }
    ui().OnClickTabWheather();
    ui().OnClickWheather(WheatherType::Rain);
    Frames(60);
    Save("wheather-rain.png");
}

}  // namespace

// The first entry into play as a new player sees it: the drop-item page, at the reference size
// and in a wide window (its pages shrink to fit); then the pause popup over a paused field.
class UIGameplayFirstPlayPictureTest : public UIGameplayPictureTest {
protected:
    UIGameplayFirstPlayPictureTest() { tutorialSeen = false; }
    void Run(int width, int height) {
        Boot(width, height);
        EnterPlay();
        Frames(30);
        EXPECT_TRUE(game().popupMgr->CheckPopupActive(UIName::UITutorial));
        std::string size = std::to_string(width) + "x" + std::to_string(height);
        Save("tutorial-" + size + ".png");
        game().popupMgr->HidePopUp(UIName::UITutorial);
        Click(Find("bt_PauseResume"));
        Click(Find("bt_setting"));
        Frames(5);
        Save("pause-" + size + ".png");
    }
};

TEST_F(UIGameplayFirstPlayPictureTest, TheTutorialPageAndThePausePopup) { Run(1100, 600); }
TEST_F(UIGameplayFirstPlayPictureTest, TheTutorialPageAndThePausePopupInAWideWindow) { Run(2400, 1080); }
