/*
 * Checks the helpers that measure, build, load and copy images, using tiny textures whose pixels
 * can be followed by hand. Sheet supplies an image with one opaque pixel in each half, so a helper
 * that strays outside a sprite's rectangle picks up the wrong pixel and fails. The last test reads
 * a render target back and needs the render fixture instead of the engine one.
 */
#include <gtest/gtest.h>

#include "framework/UltilsFuntion.h"
#include "platform/core/GameObject.h"
#include "platform/render/PngCodec.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/render/RenderFixture.h"
#include "tests/support/EngineFixture.h"

using namespace VexaFramework;
using Platform::Color32;
using Platform::Texture;

namespace {

class UltilsFuntionSpriteTest : public Testing::EngineFixture {};

// An 8 by 4 sheet: the left half is one sprite, the right half another. The right half has one
// opaque pixel at (6, 1); the left half is opaque only at (1, 2).
std::shared_ptr<Texture> Sheet() {
    auto t = std::make_shared<Texture>(8, 4);
    // Every pixel is first made transparent, so the two set afterwards are the only opaque ones.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) t->SetPixel32(x, y, {0, 0, 0, 0});
    t->SetPixel32(1, 2, {255, 0, 0, 255});
    t->SetPixel32(6, 1, {0, 255, 0, 255});
    return t;
}

TEST_F(UltilsFuntionSpriteTest, VisibleBoundsStayInsideTheSpritesRectangle) {
    auto sheet = Sheet();
    auto right = Platform::Sprite::Create(sheet, {4, 0, 4, 4}, {0, 0}, 1);  // 4 x 4 units from the origin
    auto* g = Platform::GameObject::Create("g");
    auto* renderer = g->AddComponent<Platform::SpriteRenderer>();
    renderer->sprite = right;
    // Pixel (6, 1) is (2, 1) within the sprite's rectangle. At one pixel a unit with the pivot in
    // the corner it spans (2, 1) to (3, 2), so the upper bound is the pixel's far edge, not its
    // index.
    auto [lower, upper] = UltilsFuntion::GetBoundsSpriteRenderWithoutAlpha(*renderer, 0.5f);
    EXPECT_FLOAT_EQ(lower.x, 2);
    EXPECT_FLOAT_EQ(lower.y, 1);
    EXPECT_FLOAT_EQ(upper.x, 3);
    EXPECT_FLOAT_EQ(upper.y, 2);
}

TEST_F(UltilsFuntionSpriteTest, OverlayAndShape) {
    auto sheet = Sheet();
    auto left = Platform::Sprite::Create(sheet, {0, 0, 4, 4});
    // The overlay is cut to the sprite's 4 pixels, not the sheet's 8. Opaque pixels take the given
    // colour and transparent ones stay transparent.
    auto overlay = UltilsFuntion::CreateSpriteOverlay(*left, {2.0f, 1.0f, 0.0f, 0.5f}, 50);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->texture->width(), 4);
    EXPECT_FLOAT_EQ(overlay->texture->GetPixel(1, 2).r, 2.0f);  // float channels keep values above 1
    EXPECT_FLOAT_EQ(overlay->texture->GetPixel(0, 0).a, 0.0f);
    EXPECT_FLOAT_EQ(overlay->pixelsPerUnit, 50);
    EXPECT_FLOAT_EQ(overlay->pivot.x, 0.5f);

    // The pattern is twice the sheet's 8 by 4, to match the scale of 2 used below.
    Texture pattern(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) pattern.SetPixel32(x, y, {10, 20, 30, 255});
    auto whole = Platform::Sprite::Create(sheet);
    auto shape = UltilsFuntion::CreateSpriteFromShape(*whole, pattern, 2);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->texture->width(), 16);
    // Halving (3, 5) gives sheet pixel (1, 2), which is opaque, so the pattern shows. (0, 0) falls
    // on a transparent pixel and stays clear.
    EXPECT_EQ(shape->texture->GetPixel32(3, 5), (Color32{10, 20, 30, 255}));
    EXPECT_EQ(shape->texture->GetPixel32(0, 0).a, 0);
    // A scale of zero yields no sprite instead of an empty one.
    EXPECT_EQ(UltilsFuntion::CreateSpriteFromShape(*whole, pattern, 0), nullptr);
}

TEST_F(UltilsFuntionSpriteTest, ImagesFromBytesAndPaths) {
    auto png = Platform::PngCodec::Encode(*Sheet());
    auto sprite = UltilsFuntion::CreateSpriteFromByteArray(png);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture->width(), 8);
    EXPECT_EQ(sprite->texture->filterMode, Platform::FilterMode::Point);
    // Bytes that are not an image, an empty path and an unknown name are all reported by a null
    // result, so callers must check for it.
    EXPECT_EQ(UltilsFuntion::CreateSpriteFromByteArray({1, 2, 3}), nullptr);
    EXPECT_EQ(UltilsFuntion::LoadSpriteFromPath(""), nullptr);
    EXPECT_EQ(UltilsFuntion::LoadSpriteFromPath("No/Such,sprite,name"), nullptr);
    Texture t(4, 4);
    // Resizes the texture in place, and the sides need not keep their proportion: 4 by 4 becomes 2
    // by 6.
    UltilsFuntion::Resize(t, 2, 6, false, Platform::FilterMode::Point);
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.height(), 6);
}

}  // namespace

namespace {

class UltilsFuntionRenderTest : public RenderFixture {};

TEST_F(UltilsFuntionRenderTest, ReadBackLeavesTheActiveTargetAlone) {
    // Its size differs from the source's 6 by 4, so a copy taken from the active target by mistake
    // would show in the width.
    auto active = std::make_shared<Platform::RenderTexture>(8, 8);
    Platform::RenderTexture source(6, 4);
    ASSERT_TRUE(source.Clear({0, 1, 0, 1}));
    ASSERT_TRUE(Platform::RenderTexture::SetActive(active.get()));
    auto copy = UltilsFuntion::ToTexture2D(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->width(), 6);
    // The last pixel of the 6 by 4 source, which shows that the copy reaches the far corner.
    EXPECT_EQ(copy->GetPixel32(5, 3), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(Platform::RenderTexture::active(), active.get());
    // SetActive was given a raw pointer, and the shared_ptr frees the target when the test ends,
    // so it is unset first.
    Platform::RenderTexture::SetActive(nullptr);
}

}  // namespace
