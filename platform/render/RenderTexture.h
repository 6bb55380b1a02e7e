#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Texture.h"

struct SDL_Texture;
struct SDL_Renderer;

namespace Platform {

/// An off-screen RGBA8 render target on the current render device (a camera's target texture,
/// temporary targets for thumbnails and resizes).
class RenderTexture {
public:
    RenderTexture(int width, int height, std::string name = {});
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    std::string name;
    int width() const { return width_; }
    int height() const { return height_; }
    /// The SDL target on the current device, created on first use; null without a device.
    SDL_Texture* Target();

    /// The active target: a render texture, or null for the screen (the renderer's own output).
    static RenderTexture* active();
    /// Makes a target active (null: the screen). False when it cannot be bound.
    static bool SetActive(RenderTexture* target);

    /// Copies a block of the active target (x, y from its bottom-left) into a texture at
    /// (destX, destY). Does not apply.
    static bool ReadPixels(Texture& into, int x, int y, int w, int h, int destX = 0, int destY = 0);
    /// Reads this whole target into a texture at (0, 0) and applies it; the texture is
    /// re-created at this size when it differs. The previously active target is active again after.
    bool ReadInto(Texture& into);
    std::shared_ptr<Texture> ToTexture();
    /// Draws a texture scaled over this whole target (replacing its pixels); the previous target stays active.
    bool Blit(Texture& source);
    /// Fills the target with one colour; the previous target stays active.
    bool Clear(Color c);

private:
    void Release();
    int width_, height_;
    SDL_Texture* target_ = nullptr;
    uint32_t epoch_ = 0;
};

/// Restores the active target when it leaves scope.
class ScopedRenderTarget {
public:
    explicit ScopedRenderTarget(RenderTexture* target) : previous_(RenderTexture::active()) {
        ok_ = RenderTexture::SetActive(target);
    }
    ~ScopedRenderTarget() { RenderTexture::SetActive(previous_); }
    bool ok() const { return ok_; }

private:
    RenderTexture* previous_;
    bool ok_ = false;
};

}  // namespace Platform
