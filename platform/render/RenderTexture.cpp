/*
 * Manages off-screen SDL targets and which one is bound. Target creates the SDL texture on demand
 * and notes the device epoch, so a handle from an earlier renderer is dropped and made anew.
 * SetActive does the binding and records the target with its epoch, which lets active() answer
 * null after a device change. ReadInto, Blit and Clear bind this target through
 * ScopedRenderTarget, which puts the earlier one back on return.
 */
#include "platform/render/RenderTexture.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/render/DrawQueue.h"
#include "platform/render/RenderDevice.h"

namespace Platform {

namespace {
RenderTexture* g_active = nullptr;
uint32_t g_activeEpoch = 0;
}  // namespace

RenderTexture::RenderTexture(int width, int height, std::string name_)
    : name(std::move(name_)),
      width_(std::clamp(width, 1, Texture::kMaxSide)),
      height_(std::clamp(height, 1, Texture::kMaxSide)) {}

RenderTexture::~RenderTexture() {
    // Unbinds before the SDL texture goes, so that g_active does not keep pointing at a destroyed
    // object.
    if (g_active == this) SetActive(nullptr);
    Release();
}

void RenderTexture::Release() {
    // A handle from another epoch went with its renderer, so destroying it here would free it
    // twice.
    if (target_ && epoch_ == RenderDevice::epoch()) SDL_DestroyTexture(target_);
    target_ = nullptr;
}

SDL_Texture* RenderTexture::Target() {
    SDL_Renderer* r = RenderDevice::renderer();
    if (!r) return nullptr;
    if (target_ && epoch_ != RenderDevice::epoch()) target_ = nullptr;  // freed with its renderer
    if (!target_) {
        target_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
        if (!target_) return nullptr;
        SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_BLEND);
        epoch_ = RenderDevice::epoch();
    }
    return target_;
}

RenderTexture* RenderTexture::active() { return g_activeEpoch == RenderDevice::epoch() ? g_active : nullptr; }

bool RenderTexture::SetActive(RenderTexture* target) {
    SDL_Renderer* r = RenderDevice::renderer();
    if (!r) return false;
    SDL_Texture* t = target ? target->Target() : nullptr;
    if (target && !t) return false;
    if (SDL_GetRenderTarget(r) != t) DrawQueue::SettleClear();  // a clear owed to the target being left
    if (SDL_SetRenderTarget(r, t) != 0) return false;
    SDL_RenderSetViewport(r, nullptr);
    g_active = target;
    g_activeEpoch = RenderDevice::epoch();
    return true;
}

bool RenderTexture::ReadPixels(Texture& into, int x, int y, int w, int h, int destX, int destY) {
    SDL_Renderer* r = RenderDevice::renderer();
    if (!r || w <= 0 || h <= 0) return false;
    int tw = 0, th = 0;
    if (RenderTexture* a = active()) tw = a->width(), th = a->height();
    else SDL_GetRendererOutputSize(r, &tw, &th);
    if (x < 0 || y < 0 || x + w > tw || y + h > th) return false;
    std::vector<Color32> rows(static_cast<size_t>(w) * static_cast<size_t>(h));
    // In a target 100 high, a block with y = 10 and h = 20 starts at SDL row 100 - 10 - 20 = 70.
    // Its rows arrive top first, so the loop below takes row h - 1 - j for the texture's row j.
    SDL_Rect area{x, th - y - h, w, h};  // SDL counts rows from the top
    if (SDL_RenderReadPixels(r, &area, SDL_PIXELFORMAT_RGBA32, rows.data(), w * 4) != 0) return false;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            into.SetPixel32(destX + i, destY + j, rows[static_cast<size_t>((h - 1 - j) * w + i)]);
    return true;
}

bool RenderTexture::ReadInto(Texture& into) {
    // ReadPixels reads whatever target is active, so this one must be bound first.
    ScopedRenderTarget scope(this);
    if (!scope.ok()) return false;
    if (into.width() != width_ || into.height() != height_) into.Reinitialize(width_, height_);
    if (!ReadPixels(into, 0, 0, width_, height_)) return false;
    into.Apply();
    return true;
}

std::shared_ptr<Texture> RenderTexture::ToTexture() {
    auto t = std::make_shared<Texture>(width_, height_, TextureFormat::RGBA8, name);
    return ReadInto(*t) ? t : nullptr;
}

bool RenderTexture::Blit(Texture& source) {
    SDL_Renderer* r = RenderDevice::renderer();
    SDL_Texture* src = source.Upload(r);
    if (!src) return false;
    ScopedRenderTarget scope(this);
    if (!scope.ok()) return false;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    // Without blending the source's alpha is copied as it is, not mixed with the cleared pixels.
    // The mode belongs to the source's SDL texture, so it is set back to blending afterwards for
    // later draws.
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
    int rc = SDL_RenderCopy(r, src, nullptr, nullptr);
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_BLEND);
    return rc == 0;
}

bool RenderTexture::Clear(Color c) {
    SDL_Renderer* r = RenderDevice::renderer();
    ScopedRenderTarget scope(this);
    if (!scope.ok()) return false;
    Color32 b = Color32::From(c);
    SDL_SetRenderDrawColor(r, b.r, b.g, b.b, b.a);
    return SDL_RenderClear(r) == 0;
}

}  // namespace Platform
