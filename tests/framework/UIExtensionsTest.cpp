/*
 * Drives the interface helpers with simulated presses on a canvas that holds one panel. SetUp
 * builds the canvas and runs a frame, then each test presses at a point on or off the panel, or
 * edits the panel's rectangle directly. Handlers record their calls, which shows both that they
 * ran and in what order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/GameobjectExtension.h"
#include "framework/RectTransformExtension.h"
#include "framework/TransformExtension.h"
#include "framework/UltilsFuntion.h"
#include "platform/ui/Button.h"
#include "tests/platform/ui/UIFixture.h"

using namespace Platform;
using namespace VexaFramework;

namespace {

class UIExtensionsTest : public Testing::UIFixture {
protected:
    // A canvas with one 200 x 100 panel in the middle of the 1100 x 600 screen.
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas();
        panel = MakeRect(canvas, "panel", {0, 0}, {200, 100});
        Frame();
    }
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    // The panel covers x 450 to 650 and y 250 to 350, so the first point is its centre and the
    // second is well clear of it.
    const Vector2 kOnPanel{550, 300}, kOffPanel{100, 50};
};

TEST_F(UIExtensionsTest, ClickOverUIIsTrueOnlyAwayFromTheInterface) {
    Press(kOnPanel);
    // The result is the reverse of what the name suggests: false while the press is on the
    // interface, true away from it.
    EXPECT_FALSE(UltilsFuntion::isClickOverUI());
    EXPECT_FALSE(UltilsFuntion::isClickOverUITouch(0));
    Release(kOnPanel);
    Press(kOffPanel);
    EXPECT_TRUE(UltilsFuntion::isClickOverUI());
    Release(kOffPanel);
}

TEST_F(UIExtensionsTest, EventTriggerEntriesAppendAndRunInOrder) {
    std::vector<int> calls;
    // Takes no argument, while the second handler takes the event data; both forms are accepted.
    // Adding the same handler twice makes it run twice.
    auto first = [&] { calls.push_back(1); };
    GameobjectExtension::AddEventTriggerEvent(panel, EventTriggerType::PointerDown, first);
    GameobjectExtension::AddEventTriggerEvent(panel, EventTriggerType::PointerDown,
                                              [&](PointerEventData&) { calls.push_back(2); });
    GameobjectExtension::AddEventTriggerEvent(panel, EventTriggerType::PointerDown, first);
    Press(kOnPanel);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
}

TEST_F(UIExtensionsTest, ButtonByChildNameGetsTheAction) {
    // The button is a grandchild of the canvas, so the lookup by name has to go below direct
    // children. It is centred on the panel, which puts it under kOnPanel.
    auto* deep = MakeRect(panel, "bt_close", {0, 0}, {100, 50});
    deep->AddComponent<Button>();
    int clicks = 0;
    EXPECT_TRUE(TransformExtension::AddOnClickEventToButton(canvas->transform(), "bt_close", [&] { ++clicks; }));
    EXPECT_FALSE(TransformExtension::AddOnClickEventToButton(canvas->transform(), "bt_missing", [&] { ++clicks; }));
    Press(kOnPanel);
    Release(kOnPanel);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIExtensionsTest, RectChangesKeepNaNMembers) {
    auto* rt = panel->GetComponent<RectTransform>();
    RectTransformExtension::ChangeAnchorPos(rt, 5, NAN, NAN);
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{5, 0}));
    // x keeps the 5 from the call before, so the expected values build on each other and the calls
    // cannot be reordered.
    RectTransformExtension::ChangeAnchorPos(rt, NAN, 7, 3);
    EXPECT_EQ(rt->anchoredPosition3D(), (Vector3{5, 7, 3}));
    RectTransformExtension::ChangeSizeDelta(rt, 300, NAN);
    EXPECT_EQ(rt->sizeDelta(), (Vector2{300, 100}));
}

}  // namespace
