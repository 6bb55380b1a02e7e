#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIAnimator.h"
#include "tests/platform/ui/UIFixture.h"

using namespace Platform;

namespace {

class ScrollAndLayoutTest : public Testing::UIFixture {
protected:
    // A 300 x 200 vertical scroll view at the screen centre with ten 50-unit buttons spaced 10.
    void MakeScrollView(ScrollRect::MovementType movement = ScrollRect::MovementType::Elastic) {
        auto* canvas = MakeCanvas();
        auto* view = MakeRect(canvas, "Scroll View", {}, {300, 200});
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->movementType = movement;
        auto* content = MakeRect(view, "Content", {}, {0, 0}, false);
        auto* cr = content->GetComponent<RectTransform>();
        cr->SetAnchors({0, 1}, {1, 1});
        cr->SetPivot({0.5f, 1});
        auto* layout = content->AddComponent<VerticalLayoutGroup>();
        layout->spacing = 10;
        layout->childControlWidth = layout->childForceExpandWidth = true;
        content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        scroll->contentPath = "Content";
        for (int i = 0; i < 10; ++i) {
            auto* b = MakeRect(content, ("Button" + std::to_string(i)).c_str(), {}, {100, 50})->AddComponent<Button>();
            b->onClick.AddListener([this, i] { clicks.push_back(i); });
        }
        Frame();
    }
    float ContentY() { return scroll->content()->anchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    std::vector<int> clicks;
};

TEST_F(ScrollAndLayoutTest, FitterSizesScrollContent) {
    MakeScrollView();
    EXPECT_NEAR(scroll->content()->size().y, 10 * 50 + 9 * 10, 0.01f);
    EXPECT_NEAR(scroll->content()->size().x, 300, 0.01f);
    // The first button sits at the top of the view.
    Rect first = scroll->content()->gameObject()->GetChild(0)->GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(first.y + first.height, 400, 0.01f);
    EXPECT_NEAR(first.width, 300, 0.01f);
}

// Under the drag threshold a press stays a click on the button; past it the scroll view takes
// the pointer, the button gets no click and the content follows the finger.
TEST_F(ScrollAndLayoutTest, ClickVersusDragThreshold) {
    MakeScrollView();
    Press({550, 375});
    Move({550, 380});
    Release({550, 380});
    EXPECT_EQ(clicks, (std::vector<int>{0}));
    EXPECT_FLOAT_EQ(ContentY(), 0);

    clicks.clear();
    Press({550, 375});
    Move({550, 380});
    Move({550, 390});  // 15 px: the drag begins here
    Move({550, 420});
    Move({550, 450});
    EXPECT_TRUE(scroll->dragging());
    EXPECT_NEAR(ContentY(), 60, 0.01f);
    Release({550, 450});
    EXPECT_TRUE(clicks.empty());
}

// After a flick the content coasts and slows down; an elastic view springs back inside its
// range, a clamped one never leaves it.
TEST_F(ScrollAndLayoutTest, InertiaAndLimits) {
    MakeScrollView();
    Press({550, 250});
    for (int y = 265; y <= 345; y += 20) Move({550, static_cast<float>(y)});
    Release({550, 345});
    float released = ContentY();
    Step(5);
    float coasting = ContentY();
    EXPECT_GT(coasting, released + 10);
    Step(200);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    EXPECT_GE(ContentY(), 0);
    EXPECT_LE(ContentY(), 390.01f);

    // Pulled down past the top: elastic lets it stretch, then brings it back to 0.
    float start = ContentY();
    Press({550, 300});
    for (int y = 285; y >= 300 - 15 - 400; y -= 50) Move({550, static_cast<float>(y)});
    EXPECT_LT(ContentY(), 0);
    EXPECT_GT(ContentY(), start - 400);  // rubber band: less than the finger travelled
    Release({550, -100});
    Step(100);
    EXPECT_NEAR(ContentY(), 0, 0.5f);
}

TEST_F(ScrollAndLayoutTest, ClampedViewStaysInRange) {
    MakeScrollView(ScrollRect::MovementType::Clamped);
    Press({550, 250});
    for (int y = 265; y <= 1000; y += 60) Move({550, static_cast<float>(y)});
    EXPECT_NEAR(ContentY(), 390, 0.01f);
    Release({550, 1000});
    Step(20);
    EXPECT_NEAR(ContentY(), 390, 0.01f);
    scroll->SetNormalizedPosition({0, 1});
    EXPECT_NEAR(ContentY(), 0, 0.01f);
}

// A grid with a fixed row count grows sideways; a switched-off fitter keeps the size it had.
TEST_F(ScrollAndLayoutTest, GridAndSwitchableFitter) {
    auto* canvas = MakeCanvas();
    auto* content = MakeRect(canvas, "grid", {}, {10, 10}, false);
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 2;
    grid->padding = {5, 5, 5, 5};
    auto* fitter = content->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 5; ++i) MakeRect(content, "cell", {}, {1, 1});
    Frame();
    auto* r = content->GetComponent<RectTransform>();
    EXPECT_NEAR(r->size().x, 5 + 3 * 100 + 2 * 10 + 5, 0.01f);
    EXPECT_NEAR(r->size().y, 5 + 2 * 50 + 10 + 5, 0.01f);
    // Cell 4 is the second of the second row.
    Rect cell4 = content->GetChild(4)->GetComponent<RectTransform>()->screenRect();
    Rect box = r->screenRect();
    EXPECT_NEAR(cell4.x - box.x, 5 + 110, 0.01f);
    EXPECT_NEAR(box.y + box.height - (cell4.y + cell4.height), 5 + 60, 0.01f);
    EXPECT_NEAR(cell4.width, 100, 0.01f);

    fitter->SetEnabled(false);
    for (int i = 0; i < 4; ++i) MakeRect(content, "cell", {}, {1, 1});
    Frame();
    EXPECT_NEAR(r->size().x, 330, 0.01f);
    fitter->SetEnabled(true);
    Frame();
    EXPECT_NEAR(r->size().x, 5 + 5 * 100 + 4 * 10 + 5, 0.01f);
}

// Cells destroyed in a frame take no room in that frame's layout; an empty grid comes to its
// padding less one spacing, as n cells take n - 1 gaps.
TEST_F(ScrollAndLayoutTest, AGridSkipsCellsBeingDestroyedAndAnEmptyOneIsPaddingLessASpacing) {
    auto* canvas = MakeCanvas();
    auto* content = MakeRect(canvas, "grid", {}, {10, 10}, false);
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 8};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    grid->padding = {5, 5, 6, 6};
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect(content, "cell", {}, {1, 1}));
    Frame();
    auto* r = content->GetComponent<RectTransform>();
    EXPECT_NEAR(r->size().y, 12 + 5 * 50 + 4 * 8, 0.01f);
    for (int i = 0; i < 3; ++i) Engine::Get().Destroy(cells[static_cast<size_t>(i)]);
    Frame();
    EXPECT_NEAR(r->size().y, 12 + 2 * 50 + 8, 0.01f) << "the same frame, not the next";
    Engine::Get().Destroy(cells[3]);
    Engine::Get().Destroy(cells[4]);
    Frame();
    EXPECT_NEAR(r->size().y, 12 - 8, 0.01f);
}

// A horizontal row that controls sizes gives a label its text width and shares what is left
// among the children that expand.
TEST_F(ScrollAndLayoutTest, HorizontalGroupControlsAndExpands) {
    auto* canvas = MakeCanvas();
    auto* row = MakeRect(canvas, "row", {}, {400, 40}, false);
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->childControlWidth = h->childControlHeight = true;
    h->childForceExpandHeight = true;
    h->padding = {10, 10, 0, 0};
    h->spacing = 20;
    auto* label = MakeRect(row, "label", {}, {1, 1}, false)->AddComponent<Text>();
    label->SetText("Name");
    label->fontSize = 20;
    auto* fill = MakeRect(row, "fill", {}, {1, 1});
    fill->AddComponent<LayoutElement>()->flexibleWidth = 1;
    Frame();
    float textWidth = label->PreferredSize(0);
    EXPECT_GT(textWidth, 20);
    auto* lr = label->rectTransform();
    auto* fr = fill->GetComponent<RectTransform>();
    EXPECT_NEAR(lr->size().x, textWidth, 0.01f);
    EXPECT_NEAR(fr->size().x, 400 - 20 - 20 - textWidth, 0.01f);
    EXPECT_NEAR(fr->size().y, 40, 0.01f);
    EXPECT_NEAR(fr->screenRect().x + fr->size().x, 550 + 200 - 10, 0.01f);
}

// "Show" slides in and fades up, "Hide" fades and hides the object; each end is reported once.
TEST_F(ScrollAndLayoutTest, AnimatorShowAndHideStates) {
    auto* canvas = MakeCanvas();
    auto* panel = MakeRect(canvas, "panel", {}, {200, 100});
    auto* anim = panel->AddComponent<UIAnimator>();
    anim->states = nlohmann::json::parse(R"([
        {"name": "Show", "duration": 0.2, "position": {"from": {"x": 0, "y": -100}, "to": {"x": 0, "y": 0}},
         "alpha": {"from": 0, "to": 1}},
        {"name": "Hide", "duration": 0.1, "ease": "Linear", "alpha": {"from": 1, "to": 0}, "deactivateAtEnd": true}
    ])")
                       .get<std::vector<UIAnimatorState>>();
    std::vector<std::string> ends;
    anim->onStateEnd.AddListener([&](const std::string& s) { ends.push_back(s); });
    panel->SetActive(false);

    ASSERT_TRUE(anim->Play("Show"));
    EXPECT_TRUE(panel->activeSelf());
    Step(5);  // 0.1 s: half-way
    EXPECT_GT(panel->GetComponent<RectTransform>()->anchoredPosition().y, -100);
    EXPECT_LT(panel->GetComponent<RectTransform>()->anchoredPosition().y, 0);
    Step(6);
    EXPECT_EQ(ends, (std::vector<std::string>{"Show"}));
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(panel), 1);

    anim->Play("Hide");
    Step(10);
    EXPECT_EQ(ends, (std::vector<std::string>{"Show", "Hide"}));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(anim->Play("missing"));
}

// A popup closed part-way through its "Hide" shows again with its default "Show" instead of
// resuming the hide; a state played while the popup is being shown wins over the default, and a
// component disabled alone keeps its running state.
TEST_F(ScrollAndLayoutTest, DeactivatedAnimatorForgetsItsRunningState) {
    auto* canvas = MakeCanvas();
    auto* screen = MakeRect(canvas, "screen", {}, {400, 300}, false);
    auto* popup = MakeRect(screen, "popup", {}, {200, 100});
    auto* anim = popup->AddComponent<UIAnimator>();
    anim->states = nlohmann::json::parse(R"([
        {"name": "Show", "duration": 0.3, "alpha": {"from": 0, "to": 1}},
        {"name": "Hide", "duration": 0.3, "alpha": {"from": 1, "to": 0}, "deactivateAtEnd": true}
    ])")
                       .get<std::vector<UIAnimatorState>>();
    anim->defaultState = "Show";
    popup->SetActive(false);
    popup->SetActive(true);
    Step(20);
    anim->Play("Hide");
    Step(5);  // 0.1 s into the hide
    popup->SetActive(false);
    popup->SetActive(true);
    EXPECT_EQ(anim->currentState(), "Show");
    Step(25);  // 0.5 s: past where the old hide would have hidden it
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(popup), 1);

    anim->Play("Hide");
    Step(5);
    anim->SetEnabled(false);
    anim->SetEnabled(true);
    EXPECT_EQ(anim->currentState(), "Hide");
    EXPECT_TRUE(anim->isPlaying());

    // The screen's reset, run as it is shown, puts the popup at the end of a state.
    struct Reset : Behaviour {
        UIAnimator* popup = nullptr;
        void OnEnable() override {
            popup->Play("Show");
            popup->Finish();
        }
    };
    anim->states[1].deactivateAtEnd = false;
    screen->SetActive(false);
    anim->defaultState = "Hide";
    screen->AddComponent<Reset>()->popup = anim;
    screen->SetActive(true);
    EXPECT_EQ(anim->currentState(), "Show");
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(popup), 1);
}

}  // namespace

namespace {
// Every rectangle under g, in tree order: where the layout put it and how big.
std::vector<Rect> Rects(const GameObject& g) {
    std::vector<Rect> out;
    if (auto* r = g.GetComponent<RectTransform>()) out.push_back(r->screenRect());
    for (auto& c : g.children()) {
        auto more = Rects(*c);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}
bool Same(const std::vector<Rect>& a, const std::vector<Rect>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i].x - b[i].x) > 0.01f || std::abs(a[i].y - b[i].y) > 0.01f ||
            std::abs(a[i].width - b[i].width) > 0.01f || std::abs(a[i].height - b[i].height) > 0.01f)
            return false;
    return true;
}
}  // namespace

// A still screen costs no layout pass; every kind of change the pass reads, setter or plain
// field write, lays the screen out again, and the result is what a full pass gives.
TEST_F(ScrollAndLayoutTest, StillScreenSkipsTheLayoutPassAndEveryChangeRelaysIt) {
    auto* canvas = MakeCanvas();
    auto* column = MakeRect(canvas, "column", {}, {10, 10}, false);
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->childControlWidth = group->childControlHeight = true;
    auto* fitter = column->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* label = MakeRect(column, "label", {}, {1, 1}, false)->AddComponent<Text>();
    label->SetText("Hello");
    auto* boxObject = MakeRect(column, "box", {}, {1, 1});
    auto* box = boxObject->AddComponent<LayoutElement>();
    box->preferredWidth = box->preferredHeight = 40;
    auto* grid = MakeRect(column, "grid", {}, {1, 1}, false);
    auto* cells = grid->AddComponent<GridLayoutGroup>();
    auto* gridElement = grid->AddComponent<LayoutElement>();
    gridElement->preferredHeight = 120;
    for (int i = 0; i < 3; ++i) MakeRect(grid, "cell", {}, {1, 1});

    auto settle = [&] {
        for (int i = 0; i < 4; ++i) Frame();
        uint64_t before = LayoutRebuilder::passes();
        for (int i = 0; i < 5; ++i) Frame();
        EXPECT_EQ(LayoutRebuilder::passes(), before) << "a still screen ran the layout pass";
    };
    settle();

    struct Change {
        const char* what;
        std::function<void()> apply;
        bool moves = true;  // false: the pass puts back what the change moved
    } changes[] = {
        {"text", [&] { label->SetText("Hello, a much longer line"); }},
        {"font size field", [&] { label->fontSize = 30; }},
        {"layout element field", [&] { box->preferredHeight = 90; }},
        {"group spacing field", [&] { group->spacing = 12; }},
        {"group padding field", [&] { group->padding.left = 25; }},
        {"grid cell size field",
         [&] {
             cells->cellSize = {30, 30};
         }},
        {"fitter mode field", [&] { fitter->horizontalFit = ContentSizeFitter::FitMode::MinSize; }},
        {"child hidden", [&] { boxObject->SetActive(false); }},
        {"child shown", [&] { boxObject->SetActive(true); }},
        {"component disabled", [&] { box->SetEnabled(false); }},
        {"child added",
         [&] {
             MakeRect(column, "late", {}, {1, 1})->AddComponent<LayoutElement>()->preferredHeight = 33;
         }},
        {"sibling order", [&] { boxObject->transform()->SetAsLastSibling(); }},
        {"child destroyed", [&] { Engine::Get().Destroy(grid); }},
        {"size set",
         [&] {
             label->rectTransform()->SetSizeDelta({3, 3});
         },
         false},
        {"window resized",
         [&] {
             Input::SetScreenSize({2200, 1200});
         }},
    };
    for (auto& c : changes) {
        SCOPED_TRACE(c.what);
        auto before = Rects(*canvas);
        c.apply();
        settle();
        auto after = Rects(*canvas);
        EXPECT_EQ(Same(before, after), !c.moves);
        // Full passes from here change nothing: skipping left no stale layout.
        for (int i = 0; i < 3; ++i) LayoutRebuilder::Rebuild(*canvas);
        EXPECT_TRUE(Same(after, Rects(*canvas)));
    }
}
