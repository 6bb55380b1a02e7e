#include <gtest/gtest.h>

#include "platform/render/DebugDraw.h"
#include "platform/render/PngCodec.h"
#include "platform/render/RenderDevice.h"
#include "tests/platform/render/RenderFixture.h"

using namespace Platform;

namespace {

const Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};

class RendererTest : public RenderFixture {
protected:
    /// Renders a frame through a 20 x 20 target camera (10 pixels per unit) and reads pixel (x, y).
    Color32 TargetPixel(int x, int y) {
        if (!target) {
            target = std::make_shared<RenderTexture>(20, 20);
            MakeCamera(target);
        }
        Step();
        Texture out(1, 1);
        EXPECT_TRUE(target->ReadInto(out));
        return out.GetPixel32(x, y);
    }
    std::shared_ptr<RenderTexture> target;
};

TEST_F(RendererTest, OverlappingSpritesDrawByLayerThenOrderThenCreation) {
    struct Case {
        const char* name;
        const char* firstLayer;
        int firstOrder;
        const char* secondLayer;
        int secondOrder;
        Color32 expected;  // first is red, second blue
    };
    const Case cases[] = {
        {"higher layer wins over higher order", "Human", -5, "Default", 10, kRed},
        {"higher order wins on one layer", "Object", 3, "Object", 2, kRed},
        {"later creation wins a tie", "Effect", 1, "Effect", 1, kBlue},
        {"unknown layer sorts as Default", "Nowhere", 0, "Human", 0, kBlue},
    };
    for (const Case& c : cases) {
        auto* a = MakeSprite(Solid("#ff0000"), {0, 0}, c.firstLayer, c.firstOrder);
        auto* b = MakeSprite(Solid("#0000ff"), {0.1f, 0}, c.secondLayer, c.secondOrder);
        EXPECT_TRUE(Near(TargetPixel(10, 10), c.expected)) << c.name;
        engine->Destroy(a->gameObject());
        engine->Destroy(b->gameObject());
    }
}

TEST_F(RendererTest, DrawOrderFollowsChangesBetweenFrames) {
    // The order is kept from frame to frame; each of these changes must still reorder.
    auto* red = MakeSprite(Solid("#ff0000"), {0, 0}, "Default", 1);
    auto* blue = MakeSprite(Solid("#0000ff"), {0.1f, 0}, "Default", 0);
    EXPECT_TRUE(Near(TargetPixel(10, 10), kRed));
    blue->sortingOrder = 2;
    EXPECT_TRUE(Near(TargetPixel(10, 10), kBlue));
    red->sortingLayerName = "Effect";
    EXPECT_TRUE(Near(TargetPixel(10, 10), kRed));
    red->SetEnabled(false);
    red->SetEnabled(true);  // enabled again: the same renderer, the same place in the order
    EXPECT_TRUE(Near(TargetPixel(10, 10), kRed));
    engine->Destroy(red->gameObject());
    Step();  // destruction lands at the end of a frame
    EXPECT_TRUE(Near(TargetPixel(10, 10), kBlue));
    MakeSprite(Solid("#00ff00"), {0, 0}, "Default", 2);  // a tie with blue: the newer draws on top
    EXPECT_TRUE(Near(TargetPixel(10, 10), kGreen));
}

TEST_F(RendererTest, SpritesStandUprightAndFlipAboutThePivot) {
    // Top half red, bottom half blue; pivot at the bottom centre.
    auto tex = std::make_shared<Texture>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tex->SetPixel32(x, y, y >= 2 ? kRed : (x < 2 ? kBlue : kGreen));
    tex->filterMode = FilterMode::Point;
    auto sprite = Sprite::Create(tex, {}, {0.5f, 0}, 4);  // one unit square
    auto* r = MakeSprite(sprite, {0, 0});
    // The target shows -1..1: the sprite covers x 5..15, y 10..20 in target pixels.
    EXPECT_TRUE(Near(TargetPixel(10, 17), kRed));
    EXPECT_TRUE(Near(TargetPixel(7, 12), kBlue));
    EXPECT_TRUE(Near(TargetPixel(13, 12), kGreen));
    EXPECT_TRUE(Near(TargetPixel(10, 5), kBlack));
    r->flipX = true;
    EXPECT_TRUE(Near(TargetPixel(7, 12), kGreen));
    r->flipX = false;
    r->flipY = true;  // mirrored below the pivot
    EXPECT_TRUE(Near(TargetPixel(10, 2), kRed));
    EXPECT_TRUE(Near(TargetPixel(10, 17), kBlack));
    r->flipY = false;
    r->transform()->SetLocalScale({-1, 1, 1});  // mirroring through the transform
    EXPECT_TRUE(Near(TargetPixel(7, 12), kGreen));
    r->transform()->SetLocalScale({1, 1, 1});
    r->transform()->SetRotationZ(180);
    EXPECT_TRUE(Near(TargetPixel(10, 2), kRed));
}

TEST_F(RendererTest, CullingMaskAndDisabledRenderersHideSprites) {
    auto* r = MakeSprite(Solid("#ff0000"), {0, 0});
    EXPECT_TRUE(Near(TargetPixel(10, 10), kRed));
    r->gameObject()->SetLayer(5);
    Camera* cam = Camera::All().front();
    cam->cullingMask = ~(1u << 5);
    EXPECT_TRUE(Near(TargetPixel(10, 10), kBlack));
    cam->cullingMask = Layers::kAll;
    r->SetEnabled(false);
    EXPECT_TRUE(Near(TargetPixel(10, 10), kBlack));
    r->SetEnabled(true);
    r->color = {0, 1, 0, 1};  // tint multiplies: red times green is black
    EXPECT_TRUE(Near(TargetPixel(10, 10), kBlack));
    r->color = {1, 1, 1, 0.5f};
    EXPECT_TRUE(Near(TargetPixel(10, 10), (Color32{128, 0, 0, 255}), 4));
}

TEST_F(RendererTest, SlicedAndTiledFillTheDrawSize) {
    auto sprite = Solid("#ff0000", 10, 10);
    auto* r = MakeSprite(sprite, {0, 0});
    r->drawMode = SpriteDrawMode::Tiled;
    r->size = {1.6f, 0.3f};
    EXPECT_NEAR(r->bounds().width, 1.6f, 1e-4f);
    std::vector<SpriteQuad> quads;
    r->BuildQuads(quads);
    EXPECT_EQ(quads.size(), 48u);  // 16 columns of 0.1 by 3 rows, no sliver row from rounding
    sprite->border = {2, 2, 2, 2};
    r->drawMode = SpriteDrawMode::Sliced;
    r->BuildQuads(quads);
    EXPECT_EQ(quads.size(), 9u);
    EXPECT_TRUE(Near(TargetPixel(17, 10), kRed));
    EXPECT_TRUE(Near(TargetPixel(10, 13), kBlack));
}

// A tiled sprite whose tile size is not a round number of units (28 pixels at 40 a unit) still
// draws, and so does everything drawn with it: its last tile's texture coordinate comes out a
// hair above 1, which SDL refuses for the whole batch.
TEST_F(RendererTest, ATileOfAnOddSizeDrawsWithItsBatch) {
    auto tile = ShapeSprite::Create(
        {{"shape", "box"}, {"size", {{"x", 20}, {"y", 28}}}, {"fill", "#ff0000"}, {"pixelsPerUnit", 40}});
    auto* r = MakeSprite(tile, {0, 0});
    r->drawMode = SpriteDrawMode::Tiled;
    r->size = {0.5f, 0.7f};
    MakeSprite(tile, {-0.7f, 0});
    EXPECT_TRUE(Near(TargetPixel(10, 10), kRed));
    EXPECT_TRUE(Near(TargetPixel(3, 10), kRed));
}

// Drawn from a corner pivot, a negative size runs to the other side of the pivot, as a flip.
TEST_F(RendererTest, ANegativeDrawSizeMirrorsAboutThePivot) {
    auto sprite = Solid("#ff0000", 10, 10);
    sprite->pivot = {0, 0};
    auto* r = MakeSprite(sprite, {0, 0});
    r->drawMode = SpriteDrawMode::Sliced;
    r->size = {-0.6f, 0.4f};
    Rect b = r->bounds();
    EXPECT_NEAR(b.Min().x, -0.6f, 1e-4f);
    EXPECT_NEAR(b.Max().x, 0, 1e-4f);
    EXPECT_NEAR(b.Min().y, 0, 1e-4f);
    EXPECT_NEAR(b.Max().y, 0.4f, 1e-4f);
    r->flipX = true;  // a flip of a mirrored size mirrors it back
    EXPECT_NEAR(r->bounds().Max().x, 0.6f, 1e-4f);
    r->flipX = false;
    r->size = {0.6f, -0.4f};
    EXPECT_NEAR(r->bounds().Min().y, -0.4f, 1e-4f);
    EXPECT_NEAR(r->bounds().Max().y, 0, 1e-4f);
}

// A sprite reaching far past the target on every side still shows the part of its texture that
// lies on the target (its quad is cut to the target before it is drawn).
TEST_F(RendererTest, ASpriteFarLargerThanTheTargetShowsTheRightPart) {
    auto texture = std::make_shared<Texture>(120, 4);  // left half red, right half blue
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 4; ++y) texture->SetPixel32(x, y, x < 60 ? kRed : kBlue);
    texture->filterMode = FilterMode::Point;
    texture->Apply();
    auto* r = MakeSprite(Sprite::Create(texture, {}, {0.5f, 0.5f}, 1.0f), {0, 0});
    r->transform()->SetLocalScale({1, 15, 1});  // 120 by 60 units
    r->transform()->SetPosition({-0.05f, 0.3f, 0});
    EXPECT_TRUE(Near(TargetPixel(5, 10), kRed));
    EXPECT_TRUE(Near(TargetPixel(14, 10), kBlue));
    r->transform()->SetPosition({-59.5f, 0, 0});  // only its right edge over the target
    EXPECT_TRUE(Near(TargetPixel(14, 10), kBlue));
    EXPECT_TRUE(Near(TargetPixel(19, 10), kBlack));
}

TEST_F(RendererTest, ReadBackRestoresThePreviousTargetAndTheFrameStartsOnTheScreen) {
    auto a = std::make_shared<RenderTexture>(8, 8), b = std::make_shared<RenderTexture>(6, 4);
    ASSERT_TRUE(b->Clear(Color{0, 1, 0, 1}));
    ASSERT_TRUE(RenderTexture::SetActive(a.get()));
    Texture into(1, 1);
    ASSERT_TRUE(b->ReadInto(into));
    EXPECT_EQ(into.width(), 6);
    EXPECT_EQ(into.GetPixel32(5, 3), kGreen);
    EXPECT_TRUE(into.dirty());
    EXPECT_EQ(RenderTexture::active(), a.get());
    EXPECT_EQ(SDL_GetRenderTarget(sdl), a->Target());
    Step();  // the renderer rebinds the screen whatever the game left bound
    EXPECT_EQ(RenderTexture::active(), nullptr);
    EXPECT_EQ(SDL_GetRenderTarget(sdl), nullptr);

    // Blit scales a texture upright into a target.
    Texture src(2, 2);
    src.SetPixel32(0, 1, kRed);
    src.SetPixel32(1, 1, kRed);
    src.SetPixel32(0, 0, kBlue);
    src.SetPixel32(1, 0, kBlue);
    ASSERT_TRUE(a->Blit(src));
    auto shot = a->ToTexture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->GetPixel32(4, 7), kRed);
    EXPECT_EQ(shot->GetPixel32(4, 0), kBlue);
}

TEST_F(RendererTest, TexturesUploadOncePerFrameAfterApply) {
    MakeCamera();
    auto sprite = Solid("#ff0000");
    MakeSprite(sprite, {0, 0});
    MakeSprite(sprite, {0.2f, 0});
    Step();
    int uploads = sprite->texture->uploadCount();
    EXPECT_EQ(uploads, 1);
    sprite->texture->SetPixel(0, 0, Color::White());
    sprite->texture->Apply();
    sprite->texture->Apply();
    Step(3);
    EXPECT_EQ(sprite->texture->uploadCount(), 2);
}

TEST_F(RendererTest, ChangedBlocksReachTheGpuCopy) {
    // Uploads send only what changed since the last; the copy must still match every pixel.
    Texture tex(6, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            tex.SetPixel32(x, y, {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 50), 7, 255});
    tex.Apply();
    RenderTexture target(6, 5);
    Texture back(1, 1);
    auto same = [&] {
        if (!target.Blit(tex) || !target.ReadInto(back)) return false;
        return back.GetPixels32() == tex.GetPixels32();
    };
    EXPECT_TRUE(same());
    tex.SetPixels32(1, 3, 2, 2, std::vector<Color32>(4, kGreen));
    tex.SetPixel32(5, 0, kBlue);
    tex.Apply();
    EXPECT_TRUE(same());
    tex.SetPixel32(0, 4, kRed);  // not applied: the copy keeps what it had
    ASSERT_TRUE(target.Blit(tex) && target.ReadInto(back));
    EXPECT_NE(back.GetPixel32(0, 4), kRed);
    tex.Apply();
    EXPECT_TRUE(same());
    // The software renderer samples the nearest texel: clear ones stay black there, so screenshots
    // do not depend on the colours a filtered copy gives them.
    tex.Fill(Color::Clear());
    tex.SetPixel32(2, 2, kGreen);
    tex.Apply();
    EXPECT_TRUE(same());
}

TEST_F(RendererTest, FloatOverlayKeepsValuesAboveOneAndClampsOnUpload) {
    auto tex = std::make_shared<Texture>(2, 2, TextureFormat::RGBAFloat);
    tex->Fill({3, 0.5f, 0, 1});
    EXPECT_FLOAT_EQ(tex->GetPixel(1, 1).r, 3);
    EXPECT_EQ(tex->GetPixel32(1, 1), (Color32{255, 128, 0, 255}));
    MakeSprite(Sprite::Create(tex, {}, {0.5f, 0.5f}, 1), {0, 0});
    EXPECT_TRUE(Near(TargetPixel(10, 10), (Color32{255, 128, 0, 255})));
}

TEST_F(RendererTest, DebugShapesDrawOverSpritesForOneFrame) {
    MakeCamera();
    MakeSprite(Solid("#ff0000", 400, 200), {0, 0});
    DebugDraw::Line({-2, 0}, {2, 0}, Color{0, 1, 0, 1}, 4);
    DebugDraw::FilledPolygon({{1, 0.5f}, {1.5f, 0.5f}, {1.5f, 0.9f}, {1, 0.9f}}, Color{0, 0, 1, 1});
    Step();
    EXPECT_TRUE(Near(ScreenPixel(50, 50), kGreen));  // on the line (screen centre row)
    EXPECT_TRUE(Near(ScreenPixel(50, 70), kRed));    // sprite only
    EXPECT_TRUE(Near(ScreenPixel(160, 85), kBlue));  // inside the filled square
    Step();
    EXPECT_TRUE(Near(ScreenPixel(50, 50), kRed));  // cleared after the frame
}

TEST_F(RendererTest, TheScreenIsClearedBeforeWhatTheFrameDraws) {
    // Clears wait for the first draw, which an opaque fill of the whole screen makes unneeded;
    // whatever the frame draws, the pixels must be as if each clear had happened in its place.
    Camera* cam = MakeCamera();
    cam->backgroundColor = Color{0, 0, 1, 1};
    Rect cover{0, 0, kW, kH};
    auto quad = [](Rect r, Color c) {
        return std::vector<Renderer::Vertex>{{{r.x, r.y}, c, {}},
                                             {{r.x, r.y + r.height}, c, {}},
                                             {{r.x + r.width, r.y + r.height}, c, {}},
                                             {{r.x + r.width, r.y}, c, {}}};
    };
    std::vector<Renderer::Vertex> drawn;
    renderer->AddOverlayPass([&](SDL_Renderer* r) {
        if (!drawn.empty()) Renderer::DrawTriangles(r, nullptr, drawn, {0, 1, 2, 0, 2, 3});
    });
    struct Case {
        const char* name;
        std::vector<Renderer::Vertex> quad;
        Color32 left, right;  // pixels (20, 50) and (180, 50)
    };
    const Case cases[] = {
        {"nothing drawn", {}, kBlue, kBlue},
        {"opaque over all", quad(cover, Color{1, 0, 0, 1}), kRed, kRed},
        {"opaque over the left half", quad({0, 0, kW / 2, kH}, Color{1, 0, 0, 1}), kRed, kBlue},
        {"translucent over all", quad(cover, Color{1, 0, 0, 0.5f}), Color32{128, 0, 127, 255},
         Color32{128, 0, 127, 255}},
    };
    for (const Case& c : cases) {
        // Yesterday's frame left green everywhere.
        ASSERT_TRUE(RenderTexture::SetActive(nullptr));
        SDL_SetRenderDrawColor(sdl, 0, 255, 0, 255);
        SDL_RenderClear(sdl);
        drawn = c.quad;
        Step();
        EXPECT_TRUE(Near(ScreenPixel(20, 50), c.left, 4)) << c.name;
        EXPECT_TRUE(Near(ScreenPixel(180, 50), c.right, 4)) << c.name;
    }
    // A camera into a target after the screen's: the owed clear lands on the screen, not the target.
    auto target = std::make_shared<RenderTexture>(4, 4);
    Camera* capture = MakeCamera(target);
    capture->depth = 1;
    capture->backgroundColor = Color{1, 1, 0, 1};
    drawn.clear();
    Step();
    EXPECT_TRUE(Near(ScreenPixel(20, 50), kBlue));
    Texture shot(1, 1);
    ASSERT_TRUE(target->ReadInto(shot));
    EXPECT_EQ(shot.GetPixel32(1, 1), (Color32{255, 255, 0, 255}));
}

TEST_F(RendererTest, OverlayPassesDrawAfterCamerasInScreenPixelsFromTheBottomLeft) {
    MakeCamera();
    MakeSprite(Solid("#ff0000", 400, 200), {0, 0});
    Texture white(1, 1);
    white.SetPixel32(0, 0, {255, 255, 255, 255});
    std::vector<int> order;
    renderer->AddOverlayPass([&](SDL_Renderer*) { order.push_back(2); }, 10);
    int handle = renderer->AddOverlayPass(
        [&](SDL_Renderer* r) {
            order.push_back(1);
            Color tint{0, 0, 1, 1};
            std::vector<Renderer::Vertex> quad = {
                {{0, 0}, tint, {0, 0}}, {{40, 0}, tint, {1, 0}}, {{40, 20}, tint, {1, 1}}, {{0, 20}, tint, {0, 1}}};
            EXPECT_TRUE(Renderer::DrawTriangles(r, &white, quad, {0, 1, 2, 0, 2, 3}));
        },
        0);
    Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(Near(ScreenPixel(5, 5), kBlue));
    EXPECT_TRUE(Near(ScreenPixel(5, 95), kRed));
    renderer->RemoveOverlayPass(handle);
    // A clipped pass draws only inside its rectangle (bottom-left pixels, like the vertices).
    renderer->AddOverlayPass([&](SDL_Renderer* r) {
        Rect clip{0, 0, 10, 10};
        Renderer::SetClipRect(r, &clip);
        Color tint{0, 0, 1, 1};
        std::vector<Renderer::Vertex> quad = {{{0, 0}, tint, {}}, {{40, 0}, tint, {}},  {{40, 40}, tint, {}},
                                              {{0, 0}, tint, {}}, {{40, 40}, tint, {}}, {{0, 40}, tint, {}}};
        Renderer::DrawTriangles(r, nullptr, quad);
    });
    Step();
    EXPECT_TRUE(Near(ScreenPixel(5, 5), kBlue));
    EXPECT_TRUE(Near(ScreenPixel(15, 5), kRed));
    EXPECT_TRUE(Near(ScreenPixel(5, 15), kRed));
}

// The app may make its next renderer on the same SDL renderer before dropping the old one.
TEST_F(RendererTest, ARendererDroppedAfterItsSuccessorLeavesTheDeviceAttached) {
    auto next = std::make_unique<Renderer>(sdl);
    const uint32_t epoch = RenderDevice::epoch();
    EXPECT_NE(next->epoch(), renderer->epoch());
    renderer = std::move(next);  // the first one goes now
    EXPECT_EQ(RenderDevice::renderer(), sdl);
    EXPECT_EQ(RenderDevice::epoch(), epoch);
}

}  // namespace
