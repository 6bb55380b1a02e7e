#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "playfield/PivotScaleEventController.h"
#include "tests/playfield/TouchFixture.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Vector2;

namespace {

/// A placed object that keeps the scale factors it is given.
class Resizable : public BaseObjectController {
public:
    std::vector<float> factors;
    void Resize(float s) override {
        factors.push_back(s);
        BaseObjectController::Resize(s);
    }
};

/// A ragdoll root: a human controller on a resizable body part.
class ResizableRoot : public Resizable, public Tumbleworks::IHumanController {
public:
    int GetInitLayer() const override { return 0; }
    void BeginDrag() override {}
    bool IsHoldingWeapon() const override { return false; }
};

class PivotScaleEventControllerTest : public Testing::TouchFixture {
protected:
    static constexpr float kBar = 100;  // the layout width of the bars: the factor 1

    void SetUp() override {
        TouchFixture::SetUp();
        // The handle on a small panel of its own: two bars under it.
        auto* canvas = GameObject::Create("TestCanvas");
        canvas->AddComponent<Platform::RectTransform>();
        canvas->AddComponent<Platform::Canvas>();
        panel = GameObject::Create("panelResize", canvas);
        panel->SetActive(false);
        // Large enough that every press of these cases lands on it.
        panel->AddComponent<Platform::RectTransform>()->SetSizeDelta({4000, 4000});
        panel->AddComponent<Platform::Image>();
        for (const char* name : {"pivotX", "pivotY"}) {
            auto* bar = GameObject::Create(name, GameObject::Create("bars", panel));
            bar->AddComponent<Platform::RectTransform>()->SetSizeDelta({kBar, 8});
        }
        handle = panel->AddComponent<PivotScaleEventController>();
        panel->SetActive(true);
    }

    template <class T = Resizable>
    T* Target(Vector2 at, float scale = 1, GameObject* parent = nullptr) {
        auto* g = GameObject::Create("target", parent);
        g->SetActive(false);
        g->transform()->SetPosition({at.x, at.y, 0});
        g->transform()->SetLocalScale({scale, scale, 1});
        g->AddComponent<Platform::Rigidbody2D>()->SetGravityScale(0);
        auto* t = g->AddComponent<T>();
        t->objectID = ObjectID::Wood;
        g->SetActive(true);
        field().multilObjectSelected.push_back(g);
        return t;
    }
    float Width() { return handle->rectPivotX->sizeDelta().x; }

    /// Presses the handle with the primary pointer at a pixel.
    void Press(Vector2 px) {
        Platform::Input::FeedMouseButton(true, px);
        Tick();
    }
    void Drag(Vector2 px) {
        Platform::Input::FeedMouseMove(px);
        Tick();
    }
    void Release(Vector2 px) {
        Platform::Input::FeedMouseButton(false, px);
        Tick();
    }

    GameObject* panel = nullptr;
    PivotScaleEventController* handle = nullptr;
};

TEST_F(PivotScaleEventControllerTest, TheBarsShowOneTargetsScaleAndFollowTheFingerWithinTheLimits) {
    EXPECT_FLOAT_EQ(handle->defWidthPivot, kBar);
    EXPECT_FLOAT_EQ(handle->canvasSize.x, 1100);
    EXPECT_FLOAT_EQ(handle->canvasSize.y, 600);
    Resizable* t = Target({0, 1}, 2);
    field().objectSelected = t->gameObject();
    handle->SetTarget(field().multilObjectSelected);
    EXPECT_FLOAT_EQ(Width(), 2 * kBar);
    EXPECT_FLOAT_EQ(handle->rectPivotY->sizeDelta().x, 2 * kBar);
    Tick();
    // The handle sits over the target: viewport (0.5, 4/6) of the 1100 x 600 canvas.
    EXPECT_NEAR(handle->mRectTransform->anchoredPosition().x, 550, 0.5f);
    EXPECT_NEAR(handle->mRectTransform->anchoredPosition().y, 400, 0.5f);

    // The screen is the canvas here: 30 pixels farther from the centre are 30 canvas units.
    Vector2 centre = Px({0, 1});
    Press(centre + Vector2{190, 0});
    Drag(centre + Vector2{220, 0});
    EXPECT_NEAR(Width(), 2 * kBar + 30, 0.01f);
    EXPECT_NEAR(t->transform()->localScale().y, 2.3f, 1e-3f);
    Drag(centre + Vector2{2000, 0});
    EXPECT_NEAR(Width(), 5 * kBar, 0.01f);
    EXPECT_NEAR(t->transform()->localScale().y, 5, 1e-3f);
    Drag(centre + Vector2{0, 0});
    EXPECT_NEAR(Width(), 0.3f * kBar, 0.01f);
    EXPECT_NEAR(t->transform()->localScale().y, 0.3f, 1e-3f);
    Release(centre);
    size_t resized = t->factors.size();
    Drag(centre + Vector2{100, 0});
    EXPECT_EQ(t->factors.size(), resized);  // nothing once released

    // Without a selected object a press does nothing.
    field().objectSelected = nullptr;
    Press(centre + Vector2{40, 0});
    Drag(centre + Vector2{90, 0});
    EXPECT_EQ(t->factors.size(), resized);
    Release(centre);

    // An emptied selection hides the handle in the next frame.
    field().ClearMultilSelected();
    Tick();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PivotScaleEventControllerTest, SeveralTargetsStartAtTheFactorOneAndARagdollIsResizedOnceThroughItsRoot) {
    Resizable* box = Target({-1, 1}, 3);
    auto* root = Target<ResizableRoot>({1, 1}, 1);
    Resizable* arm = Target({1.2f, 0.8f}, 1, root->gameObject());
    Resizable* gone = Target({5, 5}, 1);
    Platform::Engine::Get().Destroy(gone->gameObject());
    Tick();
    field().objectSelected = box->gameObject();
    handle->SetTarget(field().multilObjectSelected);
    EXPECT_FLOAT_EQ(Width(), kBar);
    EXPECT_NEAR(handle->GetCenterPos().x, 0.4f, 1e-4f);  // the destroyed target is left out
    Vector2 centre = Px(handle->GetCenterPos());
    Press(centre + Vector2{40, 0});
    Drag(centre + Vector2{90, 0});
    ASSERT_EQ(box->factors.size(), 1u);
    EXPECT_NEAR(box->factors[0], 1.5f, 1e-4f);
    ASSERT_EQ(root->factors.size(), 1u);  // once, though it is a selected target as well
    EXPECT_NEAR(root->factors[0], 1.5f, 1e-4f);
    EXPECT_TRUE(arm->factors.empty());  // it hangs under the root and scales with it
    EXPECT_NEAR(box->transform()->localScale().y, 1.5f, 1e-4f);
    Release(centre);
}

}  // namespace
