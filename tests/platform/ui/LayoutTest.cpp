#include <gtest/gtest.h>

#include "tests/platform/ui/UIFixture.h"

using namespace Platform;

namespace {

class LayoutTest : public Testing::UIFixture {};

void ExpectRect(const Rect& r, Rect want) {
    EXPECT_NEAR(r.x, want.x, 0.01f);
    EXPECT_NEAR(r.y, want.y, 0.01f);
    EXPECT_NEAR(r.width, want.width, 0.01f);
    EXPECT_NEAR(r.height, want.height, 0.01f);
}

// The scaler matches the width: the canvas is 1100 units wide whatever the window, its height
// follows the aspect, and a corner-anchored or stretched element keeps its place on screen.
TEST_F(LayoutTest, AnchorsStretchAndScalerAcrossWindowSizes) {
    struct Case {
        Vector2 screen;
        float scale;
    } cases[] = {{{1100, 600}, 1}, {{2200, 1200}, 2}, {{550, 400}, 0.5f}, {{1100, 1100}, 1}};
    for (auto c : cases) {
        SCOPED_TRACE(c.screen.x);
        Input::SetScreenSize(c.screen);
        auto* canvas = MakeCanvas();
        // Top-right corner button: 100 x 50 units, 10 units in from the corner.
        auto* corner = MakeRect(canvas, "corner", {-10, -10}, {100, 50});
        auto* cr = corner->GetComponent<RectTransform>();
        cr->SetPivot({1, 1});
        cr->SetAnchors({1, 1}, {1, 1});
        // A panel stretched over the canvas with 20-unit margins.
        auto* panel = MakeRect(canvas, "panel", {}, {});
        auto* pr = panel->GetComponent<RectTransform>();
        pr->SetAnchors({0, 0}, {1, 1});
        pr->SetOffsetMin({20, 20});
        pr->SetOffsetMax({-20, -20});
        Frame();

        auto* cv = canvas->GetComponent<Canvas>();
        EXPECT_FLOAT_EQ(cv->scaleFactor(), c.scale);
        EXPECT_NEAR(cv->size().x, 1100, 0.01f);
        EXPECT_NEAR(cv->size().y, c.screen.y / c.scale, 0.01f);
        float s = c.scale;
        ExpectRect(cr->screenRect(), {c.screen.x - 110 * s, c.screen.y - 60 * s, 100 * s, 50 * s});
        ExpectRect(pr->screenRect(), {20 * s, 20 * s, c.screen.x - 40 * s, c.screen.y - 40 * s});
        // The world position of an element is its pivot in screen pixels.
        EXPECT_NEAR(corner->transform()->position().x, c.screen.x - 10 * s, 0.01f);
        EXPECT_NEAR(corner->transform()->position().y, c.screen.y - 10 * s, 0.01f);
        Engine::Get().Destroy(canvas);
        Frame();
    }
}

// Resizing the window refits a live canvas in the next frame.
TEST_F(LayoutTest, WindowResizeRefitsLiveCanvas) {
    auto* canvas = MakeCanvas();
    auto* r = MakeRect(canvas, "bar", {}, {0, 40})->GetComponent<RectTransform>();
    r->SetAnchors({0, 0}, {1, 0});
    r->SetPivot({0.5f, 0});
    Frame();
    ExpectRect(r->screenRect(), {0, 0, 1100, 40});
    Input::SetScreenSize({2200, 1000});
    Frame();
    ExpectRect(r->screenRect(), {0, 0, 2200, 80});
}

// Offsets, anchored position and size delta describe the same rectangle; placing the object
// through its Transform moves the anchored position with it.
TEST_F(LayoutTest, OffsetsAndTransformWritesStayConsistent) {
    auto* canvas = MakeCanvas();
    auto* g = MakeRect(canvas, "box", {}, {});
    auto* r = g->GetComponent<RectTransform>();
    r->SetAnchors({0, 0}, {0.5f, 1});
    r->SetOffsetMin({10, 20});
    r->SetOffsetMax({-30, -40});
    EXPECT_NEAR(r->size().x, 550 - 40, 0.01f);
    EXPECT_NEAR(r->size().y, 600 - 60, 0.01f);
    EXPECT_NEAR(r->offsetMin().x, 10, 0.01f);
    EXPECT_NEAR(r->offsetMax().y, -40, 0.01f);

    g->transform()->SetPosition({300, 200, 0});
    Frame();
    EXPECT_NEAR(g->transform()->position().x, 300, 0.01f);
    EXPECT_NEAR(g->transform()->position().y, 200, 0.01f);
    Vector2 local;
    ASSERT_TRUE(r->ScreenPointToLocalPoint({310, 205}, local));
    EXPECT_NEAR(local.x, 10, 0.01f);
    EXPECT_NEAR(local.y, 5, 0.01f);
}

// Moving an element under another parent keeps either its anchored placement (local pose
// kept) or its place on screen (world pose kept).
TEST_F(LayoutTest, ReparentingKeepsAnchorsOrScreenPlace) {
    auto* canvas = MakeCanvas();
    auto* panel = MakeRect(canvas, "panel", {-300, 0}, {200, 200});
    auto* box = MakeRect(canvas, "box", {100, 0}, {20, 20});
    auto* r = box->GetComponent<RectTransform>();
    r->SetAnchors({1, 1}, {1, 1});
    r->SetAnchoredPosition({-10, -10});
    ExpectRect(r->screenRect(), {1100 - 20, 600 - 20, 20, 20});
    box->SetParent(panel, false);
    ExpectRect(r->screenRect(), {250 + 100 - 20, 300 + 100 - 20, 20, 20});
    box->SetParent(canvas, true);
    ExpectRect(r->screenRect(), {330, 380, 20, 20});
    Frame();
    ExpectRect(r->screenRect(), {330, 380, 20, 20});
}

// A rotated element hits by its own rectangle, not by its screen bounds.
TEST_F(LayoutTest, ContainsScreenPointFollowsRotation) {
    auto* canvas = MakeCanvas();
    auto* g = MakeRect(canvas, "bar", {}, {200, 20});
    g->transform()->SetLocalRotationZ(90);
    auto* r = g->GetComponent<RectTransform>();
    EXPECT_TRUE(r->ContainsScreenPoint({550, 300 + 90}));
    EXPECT_FALSE(r->ContainsScreenPoint({550 + 90, 300}));
}

}  // namespace
