#include "platform/render/LayerCache.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "platform/render/DrawQueue.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTexture.h"

namespace Platform {

namespace {
constexpr int kBlock = 32;  // side of the blocks checked for content, in pixels

/// The target layers are drawn into, one for all caches: a layer is read back as soon as drawn.
RenderTexture* Scratch(int w, int h) {
    static auto& scratch = *new std::unique_ptr<RenderTexture>;  // outlives every cache
    if (!scratch || scratch->width() != w || scratch->height() != h)
        scratch = std::make_unique<RenderTexture>(w, h, "layer cache");
    return scratch.get();
}
}  // namespace

LayerCache::~LayerCache() {
    if (drawing_) End();
    Release();
}

void LayerCache::Release() {
    if (picture_ && epoch_ == RenderDevice::epoch()) SDL_DestroyTexture(picture_);
    picture_ = nullptr;
    valid_ = false;
}

bool LayerCache::Valid() const {
    SDL_Renderer* r = RenderDevice::renderer();
    if (!valid_ || !picture_ || !r || epoch_ != RenderDevice::epoch()) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    return w == width_ && h == height_;
}

bool LayerCache::Begin() {
    SDL_Renderer* r = RenderDevice::renderer();
    if (!r || drawing_ || RenderTexture::active()) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    if (epoch_ != RenderDevice::epoch()) picture_ = nullptr;  // freed with its renderer
    if (!picture_ || w != width_ || h != height_) {
        Release();
        picture_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!picture_) return false;
        epoch_ = RenderDevice::epoch();
        width_ = w, height_ = h;
    }
    valid_ = false;
    // The screen's clear waits for the screen: it must not land in the layer.
    SDL_Color owed{};
    owedClear_ = DrawQueue::TakeClear(r, owed);
    owedColour_[0] = owed.r, owedColour_[1] = owed.g, owedColour_[2] = owed.b, owedColour_[3] = owed.a;
    if (!RenderTexture::SetActive(Scratch(w, h))) {
        if (owedClear_) DrawQueue::ClearLater(r, owed);
        return false;
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    drawing_ = true;
    return true;
}

bool LayerCache::End() {
    if (!drawing_) return false;
    drawing_ = false;
    SDL_Renderer* r = RenderDevice::renderer();
    const int w = width_, h = height_;
    pixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    SDL_RenderSetClipRect(r, nullptr);
    bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, pixels_.data(), w * 4) == 0;
    RenderTexture::SetActive(nullptr);
    if (owedClear_) DrawQueue::ClearLater(r, {owedColour_[0], owedColour_[1], owedColour_[2], owedColour_[3]});
    if (!ok) return false;

    // Blending onto a clear target leaves colours multiplied by their coverage; a blended copy
    // multiplies them again, so they are divided back out.
    auto* bytes = reinterpret_cast<uint8_t*>(pixels_.data());
    const int blocksX = (w + kBlock - 1) / kBlock, blocksY = (h + kBlock - 1) / kBlock;
    // Per block: bit 1 something drawn, bit 2 something not opaque.
    std::vector<uint8_t> kind(static_cast<size_t>(blocksX) * static_cast<size_t>(blocksY), 0);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = bytes + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
        uint8_t* blockRow = kind.data() + static_cast<size_t>(y / kBlock) * static_cast<size_t>(blocksX);
        for (int x = 0; x < w; ++x) {
            uint8_t* p = row + static_cast<size_t>(x) * 4;
            const unsigned a = p[3];
            uint8_t& k = blockRow[x / kBlock];
            if (a == 255) {
                k |= 1;
                continue;
            }
            k |= 2;
            if (a == 0) continue;
            k |= 1;
            for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(std::min(255u, (p[i] * 255u + a / 2) / a));
        }
    }
    if (SDL_UpdateTexture(picture_, nullptr, pixels_.data(), w * 4) != 0) return false;
    // Opaque blocks are copied as they are, the others blended; empty ones not at all.
    runs_.clear();
    opaque_ = true;
    for (int by = 0; by < blocksY; ++by)
        for (int bx = 0; bx < blocksX;) {
            const uint8_t k = kind[static_cast<size_t>(by * blocksX + bx)];
            if (k != 1) opaque_ = false;
            if (!(k & 1)) {
                ++bx;
                continue;
            }
            int end = bx + 1;
            while (end < blocksX && kind[static_cast<size_t>(by * blocksX + end)] == k) ++end;
            const int x0 = bx * kBlock, y0 = by * kBlock;
            runs_.push_back({{x0, y0, std::min(w, end * kBlock) - x0, std::min(h, y0 + kBlock) - y0}, k == 1});
            bx = end;
        }
    valid_ = true;
    ++redraws_;
    return true;
}

bool LayerCache::Draw() {
    SDL_Renderer* r = RenderDevice::renderer();
    if (!Valid() || RenderTexture::active()) return false;
    SDL_Color owed{};
    // An opaque picture covers the clear; otherwise the clear shows through.
    if (opaque_) DrawQueue::TakeClear(r, owed);
    else DrawQueue::SettleClear();
    SDL_RenderSetClipRect(r, nullptr);
    bool ok = true;
    for (bool opaque : {true, false}) {
        SDL_SetTextureBlendMode(picture_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        for (const Run& run : runs_)
            if (run.opaque == opaque && SDL_RenderCopy(r, picture_, &run.area, &run.area) != 0) ok = false;
    }
    return ok;
}

}  // namespace Platform
