#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/DrawFixture.h"

using namespace Platform;

namespace {

class DrawTest : public Testing::DrawFixture {};

// Canvases stack by order, masks clip their children, a faded group draws nothing, filled
// images draw only their share, and text leaves dark pixels inside its rectangle only.
TEST_F(DrawTest, CanvasOrderMasksFillAndText) {
    auto* low = MakeCanvas("low", 2);
    auto* high = MakeCanvas("high", 1);
    MakeRect(low, "red", {-300, 0}, {100, 100})->GetComponent<Image>()->color = {1, 0, 0, 1};
    MakeRect(high, "blue", {-300, 0}, {100, 100})->GetComponent<Image>()->color = {0, 0, 1, 1};

    auto* mask = MakeRect(high, "mask", {0, 0}, {100, 100}, false);
    mask->AddComponent<RectMask2D>();
    MakeRect(mask, "wide", {}, {400, 50})->GetComponent<Image>()->color = {0, 0.6f, 0, 1};

    auto* bar = MakeRect(high, "bar", {300, 100}, {200, 20})->GetComponent<Image>();
    bar->color = {0, 0, 0, 1};
    bar->type = Image::Type::Filled;
    bar->SetFillAmount(0.25f);

    MakeRect(high, "faded", {300, -150}, {50, 50})->AddComponent<CanvasGroup>()->alpha = 0;

    auto* label = MakeRect(high, "label", {300, 0}, {200, 60}, false)->AddComponent<Text>();
    label->SetText("Hello");
    label->fontSize = 40;
    label->color = Color::Black();
    Frame();

    EXPECT_EQ(PixelAt(250, 300), (Color32{255, 0, 0, 255}));      // higher order on top
    EXPECT_EQ(PixelAt(550, 300).g, 153);                          // inside the mask
    EXPECT_EQ(PixelAt(620, 300), (Color32{255, 255, 255, 255}));  // clipped away
    EXPECT_EQ(PixelAt(760, 400), (Color32{0, 0, 0, 255}));        // first quarter of the bar
    EXPECT_EQ(PixelAt(820, 400), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(PixelAt(850, 150), (Color32{255, 255, 255, 255}));
    EXPECT_GT(DarkPixels(750, 270, 950, 330), 150);
    EXPECT_EQ(DarkPixels(750, 200, 950, 268), 0);
}

// std::optional builds the second renderer where the first one was: the UI must join it too.
TEST_F(DrawTest, TheUIDrawsOnARendererMadeWhereAnEarlierOneWas) {
    MakeRect(MakeCanvas(), "red", {}, {100, 100})->GetComponent<Image>()->color = {1, 0, 0, 1};
    renderer.reset();
    std::optional<Renderer> current(std::in_place, sdl);
    Frame();
    EXPECT_EQ(PixelAt(550, 300), (Color32{255, 0, 0, 255}));
    const Renderer* first = &*current;
    current.reset();
    current.emplace(sdl);
    ASSERT_EQ(&*current, first);
    Frame();
    EXPECT_EQ(PixelAt(550, 300), (Color32{255, 0, 0, 255}));
}

// Four lines in a box two lines high: truncation keeps the two that fit and places them by the
// alignment inside the box; overflow lets a bottom-aligned block spill above it.
TEST_F(DrawTest, VerticalTruncationKeepsWholeLinesInsideTheBox) {
    struct Case {
        TextAnchor alignment;
        Text::VerticalWrapMode mode;
        bool spillsAbove;
    };
    const Case cases[] = {
        {TextAnchor::UpperCenter, Text::VerticalWrapMode::Truncate, false},
        {TextAnchor::MiddleCenter, Text::VerticalWrapMode::Truncate, false},
        {TextAnchor::LowerCenter, Text::VerticalWrapMode::Truncate, false},
        {TextAnchor::LowerCenter, Text::VerticalWrapMode::Overflow, true},
    };
    auto* canvas = MakeCanvas();
    std::vector<Text*> labels;
    for (size_t i = 0; i < std::size(cases); ++i) {
        float x = -405 + 270 * static_cast<float>(i);  // boxes 240 wide, centred at 145 + 270 i px
        auto* t = MakeRect(canvas, "label", {x, 0}, {240, 50}, false)->AddComponent<Text>();
        t->SetText("HHHH\nHHHH\nHHHH\nHHHH");
        t->fontSize = 20;
        t->color = Color::Black();
        t->alignment = cases[i].alignment;
        t->verticalOverflow = cases[i].mode;
        labels.push_back(t);
    }
    Frame();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        Text::Layout l = labels[i]->LayoutFor(1);
        ASSERT_EQ(l.lines.size(), 4u);
        ASSERT_LT(2 * l.lineHeight, 50.5f);
        ASSERT_GT(3 * l.lineHeight, 50.5f) << "two whole lines fit";
        int x0 = 25 + 270 * static_cast<int>(i), x1 = x0 + 240;  // the box spans y 275 to 325
        EXPECT_GT(DarkPixels(x0, 275, x1, 325), 100);
        EXPECT_EQ(DarkPixels(x0, 200, x1, 274), 0) << "nothing below the box";
        int above = DarkPixels(x0, 326, x1, 420);
        if (cases[i].spillsAbove) {
            EXPECT_GT(above, 100);
        } else {
            EXPECT_EQ(above, 0) << "nothing above the box";
        }
    }
}

// An image turned a quarter turn shows its texture turned, not copied upright: the left half of
// a red-and-blue picture lies at the bottom after a turn of +90 degrees and at the top after -90.
TEST_F(DrawTest, AQuarterTurnTurnsTheTexture) {
    auto tex = std::make_shared<Texture>(8, 8);
    tex->filterMode = FilterMode::Point;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, x < 4 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    tex->Apply();
    auto* canvas = MakeCanvas();
    auto* ccw = MakeRect(canvas, "ccw", {-200, 0}, {100, 100})->GetComponent<Image>();
    auto* cw = MakeRect(canvas, "cw", {200, 0}, {100, 100})->GetComponent<Image>();
    for (Image* image : {ccw, cw}) image->sprite = Sprite::Create(tex);
    ccw->transform()->SetLocalRotationZ(90);
    cw->transform()->SetLocalRotationZ(-90);
    Frame();
    EXPECT_EQ(PixelAt(350, 270), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(350, 330), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(750, 330), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(750, 270), (Color32{0, 0, 255, 255}));
}

}  // namespace
