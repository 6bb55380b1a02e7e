#include <gtest/gtest.h>

#include "framework/GameConfig.h"
#include "framework/GameMgr.h"
#include "framework/PopupMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "framework/UIMgr.h"
#include "modeditor/PanelColorController.h"
#include "modeditor/UIChooseTemplate.h"
#include "modeditor/UIModEditor.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/support/GameFixture.h"

using namespace Tumbleworks;
using Platform::Color;
using Platform::Transform;
using Platform::Vector2;
using VexaFramework::GameMgr;
using VexaFramework::SimplePool;
using VexaFramework::TransformExtension;

namespace {

/// The editor on a new Tomato Man, its shirt chosen and the draw tab open; touches are fed at
/// the screen points of canvas pixels of the shirt.
class ModEditorDrawTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(BootToHome());
        GameMgr& game = *GameMgr::instance;
        game.popupMgr->HidePopUp(UIName::UIHome);
        game.popupMgr->ShowPopup(UIName::UIChooseTemplate, CanvasType::CanvasPopupHome);
        Frames(1);
        auto& info = game.popupMgr->uiPrefabs[UIName::UIChooseTemplate];
        auto* chooser = SimplePool::GetLastActiveobj(info.uiPrefab.get())->GetComponent<UIChooseTemplate>();
        chooser->OnClickItemMod(ObjectID::TomatoMan);
        Frames(2);
        editor = dynamic_cast<UIModEditor*>(game.uiMgr->uiModEditor.Get());
        ASSERT_NE(editor, nullptr);
        shirt = editor->modObject->transform()->Find("UpperBody");
        head = editor->modObject->transform()->Find("Head");
        ASSERT_TRUE(shirt && head);
        editor->FocusCamToObject(shirt);
        Press("bt_select_texture");
        Press("bt_edit");
        Frames(1);
        canvas = editor->Linked(shirt)->textureDrawing.get();
        cam = GameMgr::instance->mainCamera.Get();
        editor->OnClickColor(5);
    }
    void Press(const char* name) {
        Transform* t = TransformExtension::FindTransformRecursive(editor->transform(), name);
        ASSERT_NE(t, nullptr) << name;
        t->gameObject()->GetComponent<Platform::Button>()->onClick.Invoke();
    }
    void InputFrames(int n) {
        for (int i = 0; i < n; ++i) {
            Platform::Input::BeginFrame();
            Frames(1);
        }
    }
    /// The screen point of a canvas pixel's centre of the selected part.
    Vector2 At(int column, int row) const {
        Platform::Vector3 origin = editor->Linked(editor->selectedPart.Get())->goDrawTexture->transform()->position();
        Platform::Vector3 s = cam->WorldToScreenPoint(
            {origin.x + (static_cast<float>(column) - 32) / 100, origin.y + (static_cast<float>(row) - 32) / 100, 0});
        return {s.x, s.y};
    }
    void Down(Vector2 p) {
        Platform::Input::FeedMouseButton(true, p);
        InputFrames(1);
    }
    void Move(Vector2 p) {
        Platform::Input::FeedMouseMove(p);
        InputFrames(1);
    }
    void Up(Vector2 p) {
        Platform::Input::FeedMouseButton(false, p);
        InputFrames(1);
    }
    /// Puts a finger down and holds it past the hold time, so that moves paint.
    void DownAndHold(Vector2 p) {
        Down(p);
        InputFrames(14);
    }
    Color Preview() const { return editor->imgColorPreview->color; }
    Platform::Color32 Pixel(int x, int y) const { return canvas->GetPixel32(x, y); }
    Platform::Color32 Blue() const { return Platform::Color32::From(Preview()); }

    UIModEditor* editor = nullptr;
    Transform *shirt = nullptr, *head = nullptr;
    Platform::Texture* canvas = nullptr;
    Platform::Camera* cam = nullptr;
};

// The shirt's right side, clear of the arm that hangs over its middle.
constexpr int kX = 42, kY = 38;

TEST_F(ModEditorDrawTest, AFingerPaintsAfterItsHoldAndTheHistoryUndoesIt) {
    Platform::Color32 original = Pixel(kX, kY), before = Pixel(kX + 1, kY);
    Down(At(kX, kY));  // a touch-down on the chosen part paints at once
    EXPECT_EQ(Pixel(kX, kY), Blue());
    EXPECT_EQ(editor->cacheStepDrawItem.size(), 1u);
    Move(At(kX + 1, kY) + Vector2{2, 0});  // within the hold: nothing
    EXPECT_EQ(Pixel(kX + 1, kY), before);
    InputFrames(12);
    Move(At(kX + 1, kY));
    EXPECT_EQ(Pixel(kX + 1, kY), Blue());
    Move(At(kX + 1, kY) + Vector2{1, 0});  // the same pixel on the next frame: recorded once
    EXPECT_EQ(editor->cacheStepDrawItem.size(), 2u);
    Move(At(kX, kY));  // A, B, A: three entries
    EXPECT_EQ(editor->cacheStepDrawItem.size(), 3u);
    Up(At(kX, kY));
    EXPECT_EQ(editor->selectedPart.Get(), shirt);  // a long touch selects nothing

    // The last pixel undone and painted again at once: the history does not take it again.
    Press("bt_undo_draw");
    EXPECT_EQ(Pixel(kX, kY), Blue());  // its colour before the third entry
    DownAndHold(At(kX, kY));
    Up(At(kX, kY));
    EXPECT_EQ(editor->cacheStepDrawItem.size(), 2u);
    Press("bt_undo_draw");
    EXPECT_EQ(Pixel(kX + 1, kY), before);
    Press("bt_undo_draw");
    EXPECT_EQ(Pixel(kX, kY), original);
    EXPECT_TRUE(editor->cacheStepDrawItem.empty());
    Press("bt_undo_draw");  // an empty history: nothing
    EXPECT_EQ(Pixel(kX, kY), original);
}

TEST_F(ModEditorDrawTest, TheHistoryKeepsTheLastFiftyPixels) {
    Platform::Color32 first = Pixel(kX, kY);
    DownAndHold(At(kX, kY));
    Platform::Color32 painted = Pixel(kX, kY);
    EXPECT_NE(painted, first);
    // 51 more pixels, one a frame, rows of seven.
    for (int i = 1; i <= 51; ++i) Move(At(kX + i % 7, kY + i / 7));
    Up(At(kX + 51 % 7, kY + 51 / 7));
    ASSERT_EQ(editor->cacheStepDrawItem.size(), static_cast<size_t>(UIModEditor::MaxStepDrawCache));
    for (int i = 0; i < 51; ++i) Press("bt_undo_draw");
    EXPECT_TRUE(editor->cacheStepDrawItem.empty());
    // The two oldest were dropped: the first pixel and the next one stay painted.
    EXPECT_EQ(Pixel(kX, kY), painted);
    EXPECT_EQ(Pixel(kX + 1, kY), painted);
    EXPECT_NE(Pixel(kX + 2, kY), painted);
}

TEST_F(ModEditorDrawTest, QuickTapsSelectAndTheInterfaceNeverPaints) {
    // A quick tap on the chosen part paints at touch-down, then chooses it again: the history is
    // emptied and the pixel stays.
    Down(At(kX, kY));
    Up(At(kX, kY));
    EXPECT_EQ(Pixel(kX, kY), Blue());
    EXPECT_TRUE(editor->cacheStepDrawItem.empty());
    Press("bt_undo_draw");
    EXPECT_EQ(Pixel(kX, kY), Blue());

    // Over the draw panel, which covers the canvas's right edge: no paint, not even after the hold.
    Transform* panel = editor->panelDrawItem->transform();
    auto* rect = panel->gameObject()->GetComponent<Platform::RectTransform>();
    float inside = rect->screenRect().x + 6;
    int column = -1;
    for (int c = 63; c > 32 && column < 0; --c)
        if (At(c, kY).x > inside && At(c, kY).x < inside + 8) column = c;
    ASSERT_GE(column, 0);
    Platform::Color32 under = Pixel(column, kY);
    DownAndHold(At(column, kY));
    Move(At(column, kY + 1));
    Move(At(column, kY + 2));
    Up(At(column, kY + 2));
    EXPECT_EQ(Pixel(column, kY), under);
    EXPECT_TRUE(editor->cacheStepDrawItem.empty());

    // A quick tap on another part chooses it and paints nothing on the shirt.
    // The head's lower half: its origin lies above the view.
    Platform::Vector3 h = cam->WorldToScreenPoint(head->position() - Platform::Vector3{0, 0.12f, 0});
    std::vector<Platform::Color32> was = canvas->GetPixels32();
    Down({h.x, h.y});
    Up({h.x, h.y});
    EXPECT_EQ(editor->selectedPart.Get(), head);
    EXPECT_EQ(canvas->GetPixels32(), was);
}

TEST_F(ModEditorDrawTest, OpacityPaletteAndPadChooseThePaintColour) {
    Platform::Slider* slider = editor->sliderOpacity.Get();
    EXPECT_EQ(editor->txt_opacity->text(), "100%");
    EXPECT_FLOAT_EQ(Preview().a, 1);
    Color blue = Preview();
    slider->SetValue(37.5f);
    EXPECT_EQ(editor->txt_opacity->text(), "38%");
    EXPECT_FLOAT_EQ(Preview().a, 0.375f);
    EXPECT_FLOAT_EQ(Preview().b, blue.b);
    slider->SetValue(62.5f);
    EXPECT_EQ(editor->txt_opacity->text(), "62%");
    EXPECT_FLOAT_EQ(Preview().a, 0.625f);

    // A half-transparent button gives its red, green and blue; the alpha stays the slider's.
    auto* button = editor->rectContentListColor->GetChild(0)->gameObject()->GetComponent<Platform::Image>();
    button->color = {0.2f, 0.4f, 0.6f, 0.5f};
    editor->OnClickColor(0);
    EXPECT_FLOAT_EQ(Preview().r, 0.2f);
    EXPECT_FLOAT_EQ(Preview().g, 0.4f);
    EXPECT_FLOAT_EQ(Preview().b, 0.6f);
    EXPECT_FLOAT_EQ(Preview().a, 0.625f);
    // The pixel takes the paint as it is, not blended over the shirt.
    Down(At(kX, kY));
    Up(At(kX, kY));
    EXPECT_EQ(Pixel(kX, kY), Platform::Color32::From(Color{0.2f, 0.4f, 0.6f, 0.625f}));

    // The pad: its right edge reads the last column, its left edge the first, at two screen sizes.
    PanelColorController* pad = editor->panelColorController.Get();
    ASSERT_NE(pad, nullptr);
    const Platform::Texture& picture = *editor->texturePanelColor;
    auto pressAt = [&](float fx, float fy) {
        Platform::Rect r = pad->Background->screenRect();
        Platform::PointerEventData e;
        e.position = {r.x + r.width * fx, r.y + r.height * fy};
        pad->OnPointerDown(e);
        return Preview();
    };
    auto colourOf = [&](int x, int y) {
        Color c = picture.GetPixel(x, y);
        c.a = 0.625f;
        return c;
    };
    const Vector2 sizes[] = {{1100, 600}, {2400, 1080}};
    for (Vector2 size : sizes) {
        Platform::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        Platform::Input::SetScreenSize(size);
        Platform::Canvas::FitAll();
        SCOPED_TRACE(size.x);
        Color right = pressAt(1.0f, 0.5f);
        EXPECT_EQ(Platform::Color32::From(right),
                  Platform::Color32::From(colourOf(picture.width() - 1, picture.height() / 2)));
        EXPECT_NEAR(pad->offsetInside.x, 1, 1e-4f);
        EXPECT_NEAR(pad->Knob->anchoredPosition().x, pad->Background->size().x / 2, 1e-3f);
        Color left = pressAt(0.0f, 0.1f);
        EXPECT_EQ(Platform::Color32::From(left),
                  Platform::Color32::From(colourOf(0, static_cast<int>(0.1f * picture.height()))));
        EXPECT_NEAR(pad->offsetInside.x, -1, 1e-4f);
        Color mid = pressAt(0.3f, 0.7f);
        EXPECT_NEAR(pad->Knob->anchoredPosition().x, pad->Background->size().x / 2 * pad->offsetInside.x, 1e-3f);
        EXPECT_EQ(Platform::Color32::From(mid),
                  Platform::Color32::From(
                      colourOf(static_cast<int>(0.3f * picture.width()), static_cast<int>(0.7f * picture.height()))));
    }
    Platform::Screen::SetSize(1100, 600);
    Platform::Input::SetScreenSize({1100, 600});
    Platform::Canvas::FitAll();
}

}  // namespace
