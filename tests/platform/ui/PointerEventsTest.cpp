#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectMask2D.h"
#include "tests/platform/ui/UIFixture.h"

using namespace Platform;

namespace {

class PointerEventsTest : public Testing::UIFixture {
protected:
    // A hit at the screen centre names the object it found, or "".
    std::string HitAt(Vector2 p) {
        GameObject* g = EventSystem::Raycast(p);
        return g ? g->name : "";
    }
};

// Topmost wins: later siblings over earlier ones, higher canvas order over lower whatever the
// creation order; elements that are not raycast targets, in a click-through group or clipped
// away by a mask are passed through.
TEST_F(PointerEventsTest, HitTestingOrder) {
    auto* top = MakeCanvas("top", 5);
    auto* bottom = MakeCanvas("bottom", 1);
    MakeRect(bottom, "low", {}, {200, 200});
    const Vector2 centre{550, 300};
    EXPECT_EQ(HitAt(centre), "low");
    MakeRect(top, "high", {}, {200, 200});
    EXPECT_EQ(HitAt(centre), "high");
    MakeRect(top, "higherSibling", {}, {100, 100});
    EXPECT_EQ(HitAt(centre), "higherSibling");
    EXPECT_EQ(HitAt(centre + Vector2{80, 0}), "high");

    top->FindDeep("higherSibling")->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(HitAt(centre), "high");
    top->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(HitAt(centre), "low");
    top->GetComponent<CanvasGroup>()->blocksRaycasts = true;

    // A mask 50 wide at the left clips a child that sticks out to the right.
    auto* mask = MakeRect(top, "mask", {-300, 0}, {50, 50}, false);
    mask->AddComponent<RectMask2D>();
    MakeRect(mask, "clipped", {100, 0}, {300, 40});
    EXPECT_EQ(HitAt({250, 300}), "clipped");
    EXPECT_EQ(HitAt({380, 300}), "");
    // Turning the bottom canvas off leaves nothing under the centre but the top canvas.
    bottom->SetActive(false);
    EXPECT_EQ(HitAt(centre + Vector2{150, 0}), "");
}

struct PlayField : Behaviour {
    std::vector<bool> seenOver;
    bool sawPress = false;
    bool* pressFlag = nullptr;
    void Update() override {
        seenOver.clear();
        for (int i = 0; i < Input::touchCount(); ++i) seenOver.push_back(EventSystem::IsPointerOverGameObject(i));
        if (pressFlag && *pressFlag) sawPress = true;
    }
};

// Each touch is tested on its own; the play field reads the answer, and a press delivered to a
// button, in the same frame.
TEST_F(PointerEventsTest, OverInterfacePerTouchInTheSameFrame) {
    auto* canvas = MakeCanvas();
    auto* button = MakeRect(canvas, "button", {-450, 0}, {100, 100});
    bool pressed = false;
    EventTrigger::On(*button).AddEntry(EventTriggerType::PointerDown, [&](PointerEventData&) { pressed = true; });
    auto* field = GameObject::Create("field")->AddComponent<PlayField>();
    field->pressFlag = &pressed;
    Frame();

    Input::FeedMouseButton(true, {100, 300});             // over the button
    Input::FeedFinger(7, TouchPhase::Began, {800, 300});  // over the play field
    Frame();
    ASSERT_EQ(field->seenOver.size(), 2u);
    EXPECT_TRUE(field->seenOver[0]);
    EXPECT_FALSE(field->seenOver[1]);
    EXPECT_TRUE(field->sawPress);
    int fingerId = Input::GetTouch(1).fingerId;
    EXPECT_TRUE(EventSystem::IsPointerIdOverGameObject(0));
    EXPECT_FALSE(EventSystem::IsPointerIdOverGameObject(fingerId));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(2));  // no such touch

    // The finger slides onto the button: now both are over the interface.
    Input::FeedFinger(7, TouchPhase::Moved, {120, 300});
    Frame();
    EXPECT_EQ(field->seenOver, (std::vector<bool>{true, true}));
}

// A full-screen raycast target swallows everything under it.
TEST_F(PointerEventsTest, BlockingOverlaySwallowsClicks) {
    auto* canvas = MakeCanvas();
    int clicks = 0;
    MakeRect(canvas, "button", {}, {100, 100})->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Tap({550, 300});
    EXPECT_EQ(clicks, 1);
    auto* overlay = MakeRect(canvas, "overlay", {}, {});
    overlay->GetComponent<RectTransform>()->Stretch();
    Tap({550, 300});
    EXPECT_EQ(clicks, 1);
    overlay->SetActive(false);
    Tap({550, 300});
    EXPECT_EQ(clicks, 2);
}

// Entries run in the order added, twice when added twice; down, up and click go to the element
// pressed; exit fires when the pointer leaves, and the release elsewhere is no click.
TEST_F(PointerEventsTest, EventTriggerEntriesAndPressSequence) {
    auto* canvas = MakeCanvas();
    auto* g = MakeRect(canvas, "target", {}, {100, 100});
    MakeRect(g, "label", {}, {40, 20});  // a child hit bubbles up to the trigger
    std::vector<std::string> log;
    auto& trigger = EventTrigger::On(*g);
    auto note = [&](const char* s) { return [&log, s](PointerEventData&) { log.push_back(s); }; };
    trigger.AddEntry(EventTriggerType::PointerDown, note("down1"));
    trigger.AddEntry(EventTriggerType::PointerDown, note("down2"));
    auto again = note("click");
    trigger.AddEntry(EventTriggerType::PointerClick, again);
    trigger.AddEntry(EventTriggerType::PointerClick, again);
    trigger.AddEntry(EventTriggerType::PointerUp, note("up"));
    trigger.AddEntry(EventTriggerType::PointerEnter, note("enter"));
    trigger.AddEntry(EventTriggerType::PointerExit, note("exit"));

    Tap({550, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down1", "down2", "up", "click", "click", "exit"}));

    log.clear();
    Press({550, 300});
    Move({700, 300});
    Release({700, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down1", "down2", "exit", "up"}));
}

// The wheel's pinch fingers zoom the play field: they press no button, though they count as
// over the interface where they are.
TEST_F(PointerEventsTest, PinchStandInPressesNothing) {
    auto* canvas = MakeCanvas();
    int clicks = 0, downs = 0;
    auto* g = MakeRect(canvas, "button", {}, {300, 100});
    g->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    EventTrigger::On(*g).AddEntry(EventTriggerType::PointerDown, [&](PointerEventData&) { ++downs; });
    Input::FeedMouseMove({550, 300});
    Frame();
    Input::FeedWheel(1);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
    for (int i = 0; i < 20; ++i) Frame();  // the pinch ends by itself
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(clicks, 0);
    Tap({550, 300});
    EXPECT_EQ(clicks, 1);
}

// A throwing listener is logged; the frame and the other listeners go on.
TEST_F(PointerEventsTest, ThrowingListenerIsContained) {
    auto* canvas = MakeCanvas();
    auto* b = MakeRect(canvas, "button", {}, {100, 100})->AddComponent<Button>();
    int after = 0;
    b->onClick.AddListener([] { throw std::runtime_error("boom"); });
    b->onClick.AddListener([&] { ++after; });
    Tap({550, 300});
    EXPECT_EQ(after, 1);
    EXPECT_EQ(errors(), 1u);
}

// The press tint shows while held and leaves on release; a non-interactable button is dimmed
// and does not click.
TEST_F(PointerEventsTest, ButtonTintAndInteractable) {
    auto* canvas = MakeCanvas();
    auto* g = MakeRect(canvas, "button", {}, {100, 100});
    auto* b = g->AddComponent<Button>();
    auto* img = g->GetComponent<Image>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Press({550, 300});
    EXPECT_EQ(img->tint, b->colors.pressedColor);
    Release({550, 300});
    EXPECT_EQ(img->tint, b->colors.normalColor);
    b->SetInteractable(false);
    EXPECT_EQ(img->tint, b->colors.disabledColor);
    Tap({550, 300});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
