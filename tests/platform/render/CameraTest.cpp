/*
 * Checks an orthographic camera's conversions between screen, viewport and world space, the choice
 * of the main camera, and render targets set by hand or from template fields. Expected values are
 * worked out from the output size, the camera's position and its orthographic size, which is half
 * the visible height in world units. The output size comes from the global Screen unless the
 * camera has a target texture, which then replaces it.
 */
#include <gtest/gtest.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

class CameraTest : public Testing::EngineFixture {
protected:
    // The screen size is static and would outlast the test, so it is put back before the base
    // fixture is torn down.
    void TearDown() override {
        Screen::SetSize(1100, 600);
        EngineFixture::TearDown();
    }
};

// Compares each component within 0.001 and labels a failure with the case it came from.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST_F(CameraTest, ConversionsAtSeveralSizes) {
    struct Case {
        int width, height;
        float orthoSize;
        Vector3 position;
    };
    const Case cases[] = {{1100, 600, 5, {0, 0, -10}},
                          {800, 800, 3, {2, -1, -10}},
                          {1920, 1080, 12.5f, {-40, 7, -3}},
                          {600, 1100, 1, {0.5f, 0.25f, -10}}};
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    for (const Case& c : cases) {
        std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        Screen::SetSize(c.width, c.height);
        cam->orthographicSize = c.orthoSize;
        cam->transform()->SetPosition(c.position);
        // Half the visible width is the half height times the aspect ratio: 5 * 1100 / 600 = 9.167
        // for the first case, whose lower-left corner is then at (-9.167, -5).
        float halfW = c.orthoSize * static_cast<float>(c.width) / static_cast<float>(c.height);
        // Bottom-left pixel corner, centre and top-right corner of the screen.
        ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}),
                   {c.position.x - halfW, c.position.y - c.orthoSize, c.position.z + 10}, what);
        // The z of a screen point is the distance in front of the camera, so 0 gives the camera's
        // own position and the 10 above lands at its z plus 10.
        ExpectNear(cam->ScreenToWorldPoint({c.width / 2.0f, c.height / 2.0f, 0}), c.position, what);
        ExpectNear(cam->WorldToScreenPoint({c.position.x + halfW, c.position.y + c.orthoSize, c.position.z}),
                   {static_cast<float>(c.width), static_cast<float>(c.height), 0}, what);
        // A world point at z = 0 has depth 0 - position.z, so 10 for a camera at -10.
        ExpectNear(cam->WorldToViewportPoint({c.position.x, c.position.y - c.orthoSize, 0}), {0.5f, 0, -c.position.z},
                   what);
        // The height in pixels over the height in units: 600 / (2 * 5) = 60 in the first case.
        EXPECT_NEAR(cam->pixelsPerUnit(), c.height / (2 * c.orthoSize), 1e-3f) << what;
        // Round trips.
        for (Vector3 s : {Vector3{13, 17, 1}, Vector3{c.width - 1.0f, 3, 0}, Vector3{250.5f, 99.25f, 5}}) {
            // The depths 1, 0 and 5 must come back as well, not just x and y.
            ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s, what + " screen");
            Vector3 v = cam->ScreenToViewportPoint(s);
            ExpectNear(cam->WorldToViewportPoint(cam->ViewportToWorldPoint(v)), v, what + " viewport");
            ExpectNear(cam->ViewportToScreenPoint(v), s, what + " viewport to screen");
        }
    }
}

TEST_F(CameraTest, TargetTextureGivesTheOutputSizeAndMainPrefersTheTag) {
    auto* first = GameObject::Create("first")->AddComponent<Camera>();
    GameObject* tagged = GameObject::Create("main");
    tagged->tag = "MainCamera";
    auto* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    // The tag only wins while its camera is enabled; after this the untagged one is chosen.
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);

    // The 64 x 32 target gives an aspect of 2, so a half height of 1 shows 4 x 2 units at 16
    // pixels each. The point (1, 0.5) lands at 32 + 16 = 48 and 16 + 8 = 24.
    first->targetTexture = std::make_shared<RenderTexture>(64, 32);
    first->orthographicSize = 1;
    EXPECT_EQ(first->pixelWidth(), 64);
    EXPECT_FLOAT_EQ(first->worldRect().width, 4);
    ExpectNear(first->WorldToScreenPoint({1, 0.5f, 0}), {48, 24, 0}, "target");
}

// A template gives a camera a target of its own by size (the thumbnail camera's picture size);
// a copy gets a target of the same size, not the same target; sizes out of range are refused.
TEST_F(CameraTest, TargetTextureComesFromItsSizeInATemplate) {
    auto* cam = GameObject::Create("capture")->AddComponent<Camera>();
    ASSERT_TRUE(ComponentRegistry::ReadFields(*cam, {{"targetTexture", {{"width", 256}, {"height", 128}}}}));
    ASSERT_TRUE(cam->targetTexture);
    EXPECT_EQ(cam->pixelWidth(), 256);
    EXPECT_EQ(cam->pixelHeight(), 128);
    auto* copy = GameObject::Create("copy")->AddComponent<Camera>();
    ComponentRegistry::CopyFields(*cam, *copy);
    ASSERT_TRUE(copy->targetTexture);
    EXPECT_NE(copy->targetTexture, cam->targetTexture);
    EXPECT_EQ(copy->pixelHeight(), 128);
    // A zero width, a height beyond the limit and a missing height are each refused, and the
    // 256-wide target from before stays in place.
    for (auto bad : {nlohmann::json{{"width", 0}, {"height", 8}}, nlohmann::json{{"width", 8}, {"height", 100000}},
                     nlohmann::json{{"width", 8}}}) {
        std::string error;
        EXPECT_FALSE(ComponentRegistry::ReadFields(*cam, {{"targetTexture", bad}}, &error)) << bad.dump();
        EXPECT_EQ(cam->pixelWidth(), 256);
    }
    // Null is a valid value, unlike a bad size: it removes the target.
    ASSERT_TRUE(ComponentRegistry::ReadFields(*cam, {{"targetTexture", nullptr}}));
    EXPECT_FALSE(cam->targetTexture);
}

}  // namespace
