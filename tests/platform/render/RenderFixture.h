/*
 * Gives rendering tests an engine whose frames land in memory, so results can be read back as
 * pixels without a window. A test adds cameras and sprites, steps the engine, then reads pixels
 * and compares them through Near. The helpers return plain pointers that the fixture does not
 * keep.
 */
#pragma once
#include <SDL.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/ShapeSprite.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

/// A stepped engine with the software renderer drawing into an off-screen surface.
class RenderFixture : public Testing::EngineFixture {
protected:
    static constexpr int kW = 200, kH = 100;
    void SetUp() override {
        EngineFixture::SetUp();
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr);
        renderer = std::make_unique<Platform::Renderer>(sdl);
    }
    void TearDown() override {
        engine->Shutdown();
        // Users go before what they use: the wrapper does not destroy the SDL renderer, and a
        // software renderer does not own its surface, so both are freed by hand.
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        EngineFixture::TearDown();
    }

    /// A camera at the origin showing 2 units of height (50 pixels per unit on the screen).
    Platform::Camera* MakeCamera(std::shared_ptr<Platform::RenderTexture> target = nullptr) {
        auto* g = Platform::GameObject::Create("Camera");
        g->transform()->SetPosition({0, 0, -10});
        auto* c = g->AddComponent<Platform::Camera>();
        // Half the visible height: 100 pixels over 2 units gives 50 per unit, and the 200-pixel
        // width then shows 4 units.
        c->orthographicSize = 1;
        c->backgroundColor = Platform::Color::Black();
        c->targetTexture = std::move(target);
        return c;
    }

    // At the default 100 sprite pixels per unit, 50 pixels make half a unit, or 25 pixels on the
    // screen; 400 by 200 covers the whole screen.
    static std::shared_ptr<Platform::Sprite> Solid(const char* colour, int w = 50, int h = 50) {
        return Platform::ShapeSprite::Create({{"shape", "box"}, {"size", {{"x", w}, {"y", h}}}, {"fill", colour}});
    }

    Platform::SpriteRenderer* MakeSprite(std::shared_ptr<Platform::Sprite> s, Platform::Vector2 at,
                                         const char* layer = "Default", int order = 0) {
        auto* g = Platform::GameObject::Create("Sprite");
        g->transform()->SetPosition({at.x, at.y, 0});
        auto* r = g->AddComponent<Platform::SpriteRenderer>();
        r->sprite = std::move(s);
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    }

    /// A pixel of the screen output, (x, y) from the bottom-left.
    Platform::Color32 ScreenPixel(int x, int y) {
        Platform::Texture t(1, 1);
        // ReadPixels takes the active target, so the screen is bound first and stays bound
        // afterwards. No frame is drawn here; step the engine before calling.
        Platform::RenderTexture::SetActive(nullptr);
        EXPECT_TRUE(Platform::RenderTexture::ReadPixels(t, x, y, 1, 1));
        return t.GetPixel32(0, 0);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Platform::Renderer> renderer;
};

// The tolerance is inclusive and applies to each channel, alpha too: by default 252 matches 255
// and 251 does not.
inline bool Near(Platform::Color32 a, Platform::Color32 b, int tolerance = 3) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance && d(a.a, b.a) <= tolerance;
}
