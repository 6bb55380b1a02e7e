#include <gtest/gtest.h>

#include "hud/AutoSizeMenuItem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;
using Tumbleworks::AutoSizeMenuItem;

namespace {

class AutoSizeMenuItemTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        parent = GameObject::Create("Content");
        parent->AddComponent<RectTransform>();
        fitter = parent->AddComponent<ContentSizeFitter>();
        container = GameObject::Create("GroupItem", parent);
        rect = container->AddComponent<RectTransform>();
        rect->SetSizeDelta({240, 10});
        sizer = container->AddComponent<AutoSizeMenuItem>();
    }
    GameObject* Child(float y, float height) {
        auto* g = GameObject::Create("button", container);
        auto* r = g->AddComponent<RectTransform>();
        r->SetAnchors({0.5f, 1}, {0.5f, 1});
        r->SetSizeDelta({78, height});
        r->SetAnchoredPosition({0, y});
        return g;
    }
    /// Steps past one poll (0.3 s of real time).
    void Poll() { Step(4, 0.1f); }
    float Height() const { return rect->sizeDelta().y; }

    GameObject* parent = nullptr;
    GameObject* container = nullptr;
    RectTransform* rect = nullptr;
    ContentSizeFitter* fitter = nullptr;
    AutoSizeMenuItem* sizer = nullptr;
};

// The height spans the first child's top to the last child's bottom; children in between do not
// count. The width stays, and the parent's fitter is on again afterwards.
TEST_F(AutoSizeMenuItemTest, TheFirstAndTheLastChildGiveTheHeight) {
    Child(-40, 80);
    Child(-2000, 80);  // between the two: not counted
    Child(-400, 80);
    Poll();
    EXPECT_FLOAT_EQ(Height(), 440);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 240);
    EXPECT_EQ(sizer->contentSizeFitterParent.Get(), fitter);
    EXPECT_TRUE(fitter->enabled());
}

// A hidden item's button (an inactive child, left out by the grid) neither ends the span nor
// counts: a long menu with hidden rows after its last shown button still scrolls to it.
TEST_F(AutoSizeMenuItemTest, InactiveChildrenDoNotCount) {
    Child(-40, 80);
    Child(-400, 80);
    Child(0, 80)->SetActive(false);
    Poll();
    EXPECT_FLOAT_EQ(Height(), 440);
    Child(0, 80)->SetActive(false);
    Poll();
    EXPECT_FLOAT_EQ(Height(), 440);
}

// Only a change of the child count resizes: one added and one removed between two polls leaves
// the height, and an emptied container is 50 high at the next poll.
TEST_F(AutoSizeMenuItemTest, OnlyAChangedCountResizes) {
    Child(-40, 80);
    GameObject* last = Child(-400, 80);
    Poll();
    ASSERT_FLOAT_EQ(Height(), 440);
    Engine::Get().Destroy(last);
    Child(-600, 80);
    Poll();
    EXPECT_FLOAT_EQ(Height(), 440);
    for (int i = 0; i < container->childCount(); ++i) Engine::Get().Destroy(container->GetChild(i));
    Poll();
    EXPECT_FLOAT_EQ(Height(), AutoSizeMenuItem::kEmptyHeight);
}

// The poll runs on real time, so menus still follow their buttons while the game is paused.
TEST_F(AutoSizeMenuItemTest, ItPollsWhileTheGameIsPaused) {
    Time::SetTimeScale(0);
    Child(-40, 80);
    Child(-150, 80);
    Poll();
    EXPECT_FLOAT_EQ(Height(), 190);
    Time::SetTimeScale(1);
}

}  // namespace
