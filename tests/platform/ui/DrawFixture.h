/*
 * Lets UI tests check real pixels: the renderer draws into a surface in memory, and the helpers
 * read that memory back with y counted upwards from the bottom.
 */
#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/render/PngCodec.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "tests/platform/ui/UIFixture.h"

namespace Testing {

/// A UI fixture drawing into an off-screen 1100 x 600 surface through the software renderer.
class DrawFixture : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1100, 600, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr);
        renderer = std::make_unique<Platform::Renderer>(sdl);
        renderer->emptyColor = Platform::Color::White();
    }
    void TearDown() override {
        // Teardown runs from user to used: the engine stops first, then the renderer goes before
        // the SDL renderer it draws with, and the surface goes last. The null checks cover a setup
        // that stopped at a failed assertion.
        engine->Shutdown();
        events.reset();
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        UIFixture::TearDown();
    }
    /// Pixel at screen point (x, y) from the bottom-left.
    Platform::Color32 PixelAt(int x, int y) const {
        // Surface rows run from the top, so y = 0 reads row 599. Nothing checks the range: x must
        // be 0 to 1099 and y 0 to 599.
        const auto* row = static_cast<const uint8_t*>(surface->pixels) +
                          static_cast<size_t>(599 - y) * static_cast<size_t>(surface->pitch);
        const uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    /// Pixels in the rectangle darker than mid grey.
    int DarkPixels(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                auto c = PixelAt(x, y);
                // Compares the channel sum with 384, so pure blue, at 255, counts as dark.
                if (c.r + c.g + c.b < 3 * 128) ++n;
            }
        return n;
    }
    bool WritePng(const std::string& file) const {
        Platform::Texture t(1100, 600);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 1100; ++x) t.SetPixel32(x, y, PixelAt(x, y));
        return Platform::PngCodec::WriteFile(t, file);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Platform::Renderer> renderer;
};

}  // namespace Testing
