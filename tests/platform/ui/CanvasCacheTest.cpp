#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/ui/CanvasCache.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/DrawFixture.h"

using namespace Platform;

namespace {

// A panel with a label and a half-transparent badge on one canvas.
class CanvasCacheTest : public Testing::DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        canvas = MakeCanvas("screen");
        MakeRect(canvas, "panel", {-300, 0}, {300, 200})->GetComponent<Image>()->color = {0.2f, 0.3f, 0.8f, 1};
        label = MakeRect(canvas, "label", {200, 100}, {300, 60}, false)->AddComponent<Text>();
        label->SetText("Hello");
        label->fontSize = 40;
        label->color = Color::Black();
        badge = MakeRect(canvas, "badge", {200, -100}, {100, 100});
        badge->GetComponent<Image>()->color = {1, 0, 0, 0.5f};
    }
    void TearDown() override {
        CanvasCache::SetEnabled(true);
        DrawFixture::TearDown();
    }
    CanvasCache& cache() { return canvas->GetComponent<Canvas>()->cache(); }
    std::vector<Color32> Screen() const {
        std::vector<Color32> out;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 1100; ++x) out.push_back(PixelAt(x, y));
        return out;
    }
    /// The largest channel difference between this frame's picture and the same frame drawn
    /// straight onto the screen (a translucent pixel may round differently by a level or two).
    int DifferenceFromUncached() {
        auto cached = Screen();
        CanvasCache::SetEnabled(false);
        Frame();
        auto drawn = Screen();
        CanvasCache::SetEnabled(true);
        int worst = 0;
        for (size_t i = 0; i < cached.size(); ++i)
            worst = std::max({worst, std::abs(cached[i].r - drawn[i].r), std::abs(cached[i].g - drawn[i].g),
                              std::abs(cached[i].b - drawn[i].b)});
        return worst;
    }
    GameObject* canvas = nullptr;
    GameObject* badge = nullptr;
    Text* label = nullptr;
};

// A still canvas is drawn once and copied after; the copy is what drawing it gave, the
// half-transparent badge included, over a background that changes under it.
TEST_F(CanvasCacheTest, AStillCanvasIsDrawnOnceAndCopied) {
    Frame();
    const int redraws = cache().redraws();
    EXPECT_GE(redraws, 1);
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(cache().redraws(), redraws);
    EXPECT_EQ(cache().immediateFrames(), 0);
    renderer->emptyColor = {0, 0.5f, 0, 1};
    Frame();
    EXPECT_EQ(cache().redraws(), redraws);
    EXPECT_LE(DifferenceFromUncached(), 2);
    const Color32 badgePixel = PixelAt(750, 200);
    EXPECT_NEAR(badgePixel.r, 128, 1);
    EXPECT_NEAR(badgePixel.g, 64, 1);
}

// A text change redraws the picture once; the new text shows.
TEST_F(CanvasCacheTest, ATextChangeRedrawsThePicture) {
    Frame();
    Frame();
    const int dark = DarkPixels(600, 370, 900, 430), redraws = cache().redraws();
    label->SetText("Hello, world");
    Frame();
    Frame();
    EXPECT_EQ(cache().redraws(), redraws + 1);
    EXPECT_GT(DarkPixels(600, 370, 900, 430), dark);
    EXPECT_LE(DifferenceFromUncached(), 2);
}

// An element moved frame after frame (a tween) is drawn straight onto the screen until it rests;
// then the picture is drawn again where it stopped, once.
TEST_F(CanvasCacheTest, AMovingElementDrawsStraightUntilItRests) {
    Frame();
    Frame();
    const int redraws = cache().redraws(), immediate = cache().immediateFrames();
    auto* rt = badge->GetComponent<RectTransform>();
    for (int i = 1; i <= 6; ++i) {
        rt->SetAnchoredPosition({200.0f - 20.0f * static_cast<float>(i), -100});
        Frame();
    }
    EXPECT_EQ(cache().redraws(), redraws + 1);  // the first step of the move
    EXPECT_EQ(cache().immediateFrames(), immediate + 5);
    Frame();
    Frame();
    EXPECT_EQ(cache().redraws(), redraws + 2);
    EXPECT_EQ(cache().immediateFrames(), immediate + 5);
    const Color32 moved = PixelAt(630, 200);
    EXPECT_TRUE(moved.r >= 250 && moved.g < 140) << "at its last place: " << int(moved.r) << " " << int(moved.g);
    EXPECT_LE(DifferenceFromUncached(), 2);
}

// A scroll view dragged shows its content moved: the picture is drawn again once it rests.
TEST_F(CanvasCacheTest, AScrollRedrawsThePicture) {
    auto* view = MakeRect(canvas, "view", {0, 0}, {200, 200});
    view->GetComponent<Image>()->color = Color::White();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->inertia = false;
    auto* content = MakeRect(view, "content", {0, -100}, {200, 600}, false);
    scroll->contentPath = "content";
    for (int i = 0; i < 6; ++i)
        MakeRect(content, "row", {0, 250.0f - 100.0f * static_cast<float>(i)}, {180, 40})
            ->GetComponent<Image>()
            ->color = Color::Black();
    Frame();
    Frame();
    const int redraws = cache().redraws();
    const float before = scroll->content()->anchoredPosition().y;
    Press({550, 300});
    for (int y = 310; y <= 360; y += 10) Move({550, static_cast<float>(y)});
    Release({550, 360});
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_GT(scroll->content()->anchoredPosition().y, before + 20);
    EXPECT_GT(cache().redraws(), redraws);
    EXPECT_GT(cache().immediateFrames(), 0);
    EXPECT_LE(DifferenceFromUncached(), 2);
}

// Canvases at rest share one picture; one that keeps changing is drawn over it alone.
TEST_F(CanvasCacheTest, RestingCanvasesShareAPictureABusyOneStaysOut) {
    auto* top = MakeCanvas("top", 5);
    auto* spinner = MakeRect(top, "spinner", {0, 250}, {40, 40});
    spinner->GetComponent<Image>()->color = {0, 0, 0, 1};
    Frame();
    Frame();
    const int redraws = cache().redraws();
    for (int i = 0; i < 6; ++i) {
        spinner->GetComponent<RectTransform>()->SetAnchoredPosition({static_cast<float>(i * 10), 250});
        Frame();
    }
    CanvasCache& topCache = top->GetComponent<Canvas>()->cache();
    // Drawn again alone once the busy canvas left their shared picture, and not after.
    EXPECT_EQ(cache().redraws(), redraws + 2);
    EXPECT_EQ(topCache.immediateFrames(), 4);  // its first move still joined the picture
    EXPECT_LE(DifferenceFromUncached(), 2);
}

}  // namespace
