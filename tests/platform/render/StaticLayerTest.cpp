#include <gtest/gtest.h>

#include "platform/render/Texture.h"
#include "tests/platform/render/RenderFixture.h"

using namespace Platform;

namespace {

// A sky over the whole view and a hill marked static, a moving ball over them.
class StaticLayerTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        camera = MakeCamera();
        sky = MakeSprite(Solid("#3080ff", 400, 200), {0, 0}, "Default", -10);
        hill = MakeSprite(Solid("#40a040", 60, 40), {-1, -0.5f}, "Default", -5);
        hill->color = {1, 1, 1, 0.5f};  // translucent over the sky: the picture keeps its blend
        ball = MakeSprite(Solid("#ff2020", 20, 20), {0.5f, 0}, "Default", 0);
        sky->staticLayer = hill->staticLayer = true;
    }
    void TearDown() override {
        Renderer::SetStaticCache(true);
        RenderFixture::TearDown();
    }
    std::vector<Color32> Screen() {
        Texture t(kW, kH);
        RenderTexture::SetActive(nullptr);
        EXPECT_TRUE(RenderTexture::ReadPixels(t, 0, 0, kW, kH));
        return t.GetPixels32();
    }
    /// The largest channel difference from the same frame drawn without the picture.
    int DifferenceFromUncached() {
        auto cached = Screen();
        Renderer::SetStaticCache(false);
        Step();
        auto drawn = Screen();
        Renderer::SetStaticCache(true);
        int worst = 0;
        for (size_t i = 0; i < cached.size(); ++i)
            worst = std::max({worst, std::abs(cached[i].r - drawn[i].r), std::abs(cached[i].g - drawn[i].g),
                              std::abs(cached[i].b - drawn[i].b)});
        return worst;
    }
    Camera* camera = nullptr;
    SpriteRenderer *sky = nullptr, *hill = nullptr, *ball = nullptr;
};

// A still view draws its static layers once; the moving ball over them does not redraw them, and
// the screen is what drawing everything gave.
TEST_F(StaticLayerTest, AStillViewDrawsTheScenerysPictureOnce) {
    Step(3);
    EXPECT_EQ(renderer->staticRedraws(), 1);
    for (int i = 0; i < 3; ++i) {
        ball->transform()->SetPosition({0.5f - 0.2f * static_cast<float>(i), 0, 0});
        Step();
    }
    EXPECT_EQ(renderer->staticRedraws(), 1);
    EXPECT_EQ(renderer->staticImmediateFrames(), 0);
    EXPECT_TRUE(Near(ScreenPixel(105, 50), {255, 32, 32, 255}, 0)) << "the ball is drawn over the picture";
    EXPECT_LE(DifferenceFromUncached(), 1);
}

// A pan or a pinch redraws the picture once the view rests; while it moves frame after frame the
// layers are drawn straight onto the screen.
TEST_F(StaticLayerTest, APanAndAPinchRedrawThePicture) {
    struct Case {
        const char* name;
        Vector3 position;
        float size;
    };
    const Case cases[] = {{"pan", {0.4f, 0.1f, -10}, 1}, {"pinch", {0.4f, 0.1f, -10}, 1.5f}};
    Step(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int redraws = renderer->staticRedraws();
        camera->transform()->SetPosition(c.position);
        camera->orthographicSize = c.size;
        Step();
        EXPECT_EQ(renderer->staticRedraws(), redraws + 1);
        EXPECT_LE(DifferenceFromUncached(), 1);
    }
    // Dragged: moving every frame, then still.
    const int redraws = renderer->staticRedraws(), immediate = renderer->staticImmediateFrames();
    for (int i = 0; i < 5; ++i) {
        camera->transform()->SetPosition({0.05f * static_cast<float>(i), 0, -10});
        Step();
    }
    EXPECT_EQ(renderer->staticImmediateFrames(), immediate + 4);
    Step(2);
    EXPECT_EQ(renderer->staticRedraws(), redraws + 2);
    EXPECT_LE(DifferenceFromUncached(), 1);
}

// What a static layer draws still counts: a recoloured or moved one is drawn again, and a static
// renderer above a moving one stays out of the picture.
TEST_F(StaticLayerTest, ChangesInTheLayersAndTheOrderAreSeen) {
    Step(2);
    const int redraws = renderer->staticRedraws();
    hill->color = {1, 1, 1, 1};
    Step();
    EXPECT_EQ(renderer->staticRedraws(), redraws + 1);
    EXPECT_LE(DifferenceFromUncached(), 1);

    ball->sortingOrder = -7;  // now between the sky and the hill
    Step(2);
    EXPECT_TRUE(Near(ScreenPixel(125, 50), {255, 32, 32, 255}, 0)) << "the ball is over the sky";
    hill->transform()->SetPosition({0.5f, 0, 0});  // over the ball
    Step();
    EXPECT_EQ(ScreenPixel(125, 50).g, 160);
    EXPECT_LE(DifferenceFromUncached(), 1);
}

}  // namespace
