/*
 * Keeps an image in CPU memory and brings a GPU copy up to date on demand. Pixel writes change the
 * CPU store and widen one changed rectangle through Touch; Apply sets the dirty flag, and Upload
 * sends that rectangle and then clears both. Float textures keep their true values in floats_,
 * with bytes_ as a cache that raw32 refreshes when stale. Upload also rebuilds the GPU copy when
 * the renderer, its epoch or the size has changed, and resends everything when the effective
 * filter changes.
 */
#include "platform/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/RenderDevice.h"

namespace Platform {

namespace {
int Side(int v) { return std::clamp(v, 1, Texture::kMaxSide); }
// Ids start at 1, so 0 is free to mean no texture. The counter is not atomic.
uint64_t NextId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

Texture::Texture(int width, int height, TextureFormat format, std::string name_)
    : name(std::move(name_)), width_(Side(width)), height_(Side(height)), format_(format), id_(NextId()) {
    Reinitialize(width_, height_);
}

Texture::~Texture() { ReleaseGpu(); }

void Texture::ReleaseGpu() {
    // A texture from an earlier renderer went with it.
    if (gpu_ && gpuEpoch_ == RenderDevice::epoch()) SDL_DestroyTexture(gpu_);
    gpu_ = nullptr;
    gpuRenderer_ = nullptr;
}

void Texture::Reinitialize(int width, int height) {
    width_ = Side(width);
    height_ = Side(height);
    size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    // Both stores get the same length here, which raw32 relies on when it converts by index. The
    // bytes are already the clear colour, so the cache starts out fresh.
    bytes_.assign(n, Color32{0, 0, 0, 0});
    if (format_ == TextureFormat::RGBAFloat) floats_.assign(n, Color::Clear());
    bytesStale_ = false;
    dirty_ = true;
    Touch(0, 0, width_, height_);
}

void Texture::Touch(int x, int y, int w, int h) {
    // An empty rectangle is replaced, not merged, or its zero corner would stretch every later
    // change to the origin. Otherwise the result is the bounding box: writes at (2, 3) and (10, 5)
    // give x 2..11 and y 3..6, end exclusive.
    if (changedX1_ <= changedX0_) {
        changedX0_ = x, changedY0_ = y, changedX1_ = x + w, changedY1_ = y + h;
        return;
    }
    changedX0_ = std::min(changedX0_, x), changedY0_ = std::min(changedY0_, y);
    changedX1_ = std::max(changedX1_, x + w), changedY1_ = std::max(changedY1_, y + h);
}

Color32 Texture::GetPixel32(int x, int y) const {
    if (!Inside(x, y)) return {0, 0, 0, 0};
    if (format_ == TextureFormat::RGBAFloat) return Color32::From(floats_[Index(x, y)]);
    return bytes_[Index(x, y)];
}

Color Texture::GetPixel(int x, int y) const {
    if (!Inside(x, y)) return Color::Clear();
    if (format_ == TextureFormat::RGBAFloat) return floats_[Index(x, y)];
    return bytes_[Index(x, y)].ToColor();
}

void Texture::SetPixel32(int x, int y, Color32 c) {
    if (!Inside(x, y)) return;
    // Records the place but leaves dirty_ alone, so several writes can be gathered before one
    // Apply.
    Touch(x, y, 1, 1);
    if (format_ == TextureFormat::RGBAFloat) {
        floats_[Index(x, y)] = c.ToColor();
        // In float format bytes_ is left outdated and rebuilt in one pass by raw32, instead of
        // converting on each write.
        bytesStale_ = true;
    } else {
        bytes_[Index(x, y)] = c;
    }
}

void Texture::SetPixel(int x, int y, Color c) {
    if (!Inside(x, y)) return;
    Touch(x, y, 1, 1);
    if (format_ == TextureFormat::RGBAFloat) {
        floats_[Index(x, y)] = c;
        bytesStale_ = true;
    } else {
        bytes_[Index(x, y)] = Color32::From(c);
    }
}

bool Texture::BlockInside(int x, int y, int w, int h) const {
    return x >= 0 && y >= 0 && w >= 0 && h >= 0 && x + w <= width_ && y + h <= height_;
}

std::vector<Color32> Texture::GetPixels32(int x, int y, int w, int h) const {
    std::vector<Color32> out;
    // A block that is partly outside gives an empty vector, not a clipped one, so check the size
    // before indexing.
    if (!BlockInside(x, y, w, h)) return out;
    out.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.push_back(GetPixel32(x + i, y + j));
    return out;
}

std::vector<Color> Texture::GetPixels(int x, int y, int w, int h) const {
    std::vector<Color> out;
    if (!BlockInside(x, y, w, h)) return out;
    out.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.push_back(GetPixel(x + i, y + j));
    return out;
}

bool Texture::SetPixels32(int x, int y, int w, int h, const std::vector<Color32>& block) {
    // Both checks come before any write, so a false result leaves the texture untouched.
    if (!BlockInside(x, y, w, h) || block.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return false;
    // Byte rows have the same layout as the block and can be copied whole; float textures need a
    // conversion for each pixel.
    if (format_ == TextureFormat::RGBA8) {
        Touch(x, y, w, h);
        for (int j = 0; j < h; ++j)
            std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(j) * static_cast<size_t>(w)), w,
                        bytes_.begin() + static_cast<std::ptrdiff_t>(Index(x, y + j)));
        return true;
    }
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) SetPixel32(x + i, y + j, block[static_cast<size_t>(j * w + i)]);
    return true;
}

bool Texture::SetPixels(int x, int y, int w, int h, const std::vector<Color>& block) {
    if (!BlockInside(x, y, w, h) || block.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return false;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) SetPixel(x + i, y + j, block[static_cast<size_t>(j * w + i)]);
    return true;
}

void Texture::Fill(Color c) {
    Touch(0, 0, width_, height_);
    if (format_ == TextureFormat::RGBAFloat) {
        std::fill(floats_.begin(), floats_.end(), c);
        bytesStale_ = true;
    } else {
        std::fill(bytes_.begin(), bytes_.end(), Color32::From(c));
    }
}

Color Texture::GetPixelBilinear(float u, float v) const {
    // Texel centres lie at half positions, hence the 0.5. With width 4, u = 0.5 gives fx = 1.5, an
    // even mix of columns 1 and 2; u = 0 gives -0.5, which clamps to column 0.
    float fx = std::clamp(u * static_cast<float>(width_) - 0.5f, 0.0f, static_cast<float>(width_ - 1));
    float fy = std::clamp(v * static_cast<float>(height_) - 0.5f, 0.0f, static_cast<float>(height_ - 1));
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
    float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    Color bottom = Color::Lerp(GetPixel(x0, y0), GetPixel(x1, y0), tx);
    Color top = Color::Lerp(GetPixel(x0, y1), GetPixel(x1, y1), tx);
    return Color::Lerp(bottom, top, ty);
}

Color32 Texture::GetPixelBled32(int x, int y) const {
    return Inside(x, y) ? Bled(raw32(), width_, height_, x, y) : Color32{0, 0, 0, 0};
}

Color32 Texture::Bled(const std::vector<Color32>& pixels, int width, int height, int x, int y) {
    const auto at = [&](int i, int j) -> const Color32& {
        return pixels[static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)];
    };
    Color32 c = at(x, y);
    if (c.a != 0) return c;
    // Straight alpha: a clear texel's colour still counts in a filtered sample, so it takes its
    // neighbours' (weighted by how much they show) instead of black.
    uint32_t r = 0, g = 0, b = 0, weight = 0;
    for (int j = std::max(0, y - 1); j <= std::min(height - 1, y + 1); ++j)
        for (int i = std::max(0, x - 1); i <= std::min(width - 1, x + 1); ++i) {
            const Color32& n = at(i, j);
            // Weighting by alpha lets solid neighbours dominate. Reds of 200 at alpha 255 and 100
            // at alpha 51 sum to 56100 over a weight of 306, which gives 183. The centre texel has
            // alpha 0 and adds nothing.
            r += n.r * n.a, g += n.g * n.a, b += n.b * n.a, weight += n.a;
        }
    // With no visible neighbour there is no colour to borrow, and the mean would divide by zero.
    if (weight == 0) return c;
    auto mean = [weight](uint32_t sum) { return static_cast<uint8_t>((sum + weight / 2) / weight); };
    return {mean(r), mean(g), mean(b), 0};
}

void Texture::Resize(int width, int height) {
    int w = Side(width), h = Side(height);
    int oldW = width_, oldH = height_;
    // Must be taken before Reinitialize, which wipes the pixels. Reading as Color keeps float
    // values above 1.
    std::vector<Color> old = GetPixels(0, 0, oldW, oldH);
    Reinitialize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Integer scaling picks the source texel: from width 4 to 2, columns 0 and 1 read 0
            // and 2; from 4 to 8, each source column is read twice.
            int sx = std::min(oldW - 1, x * oldW / w), sy = std::min(oldH - 1, y * oldH / h);
            SetPixel(x, y, old[static_cast<size_t>(sy * oldW + sx)]);
        }
    Apply();
}

const std::vector<Color32>& Texture::raw32() const {
    if (format_ == TextureFormat::RGBAFloat && bytesStale_) {
        // Runs inside a const method, which is why bytes_ and bytesStale_ are mutable. Concurrent
        // reads of a stale float texture would therefore race.
        for (size_t i = 0; i < floats_.size(); ++i) bytes_[i] = Color32::From(floats_[i]);
        bytesStale_ = false;
    }
    return bytes_;
}

SDL_Texture* Texture::Upload(SDL_Renderer* r) {
    if (!r) return nullptr;
    // The epoch is compared as well as the pointer, since a new renderer may be allocated at the
    // address of an old one.
    if (gpu_ && (gpuRenderer_ != r || gpuEpoch_ != RenderDevice::epoch() || gpuW_ != width_ || gpuH_ != height_))
        ReleaseGpu();
    if (!gpu_) {
        gpu_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (!gpu_) return nullptr;
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        gpuRenderer_ = r;
        gpuEpoch_ = RenderDevice::epoch();
        gpuW_ = width_;
        gpuH_ = height_;
        // SDL's software renderer has always sampled the nearest pixel for triangles; its copies
        // and turns do the same, so pictures do not depend on which way a quad was drawn.
        SDL_RendererInfo info;
        gpuNearestOnly_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
        gpuFilterSet_ = false;
        // A new GPU copy holds none of the pixels, so the whole image is sent even if Apply was
        // not called.
        dirty_ = true;
        Touch(0, 0, width_, height_);
    }
    FilterMode filter = gpuNearestOnly_ ? FilterMode::Point : filterMode;
    if (!gpuFilterSet_ || gpuFilter_ != filter) {
        SDL_SetTextureScaleMode(gpu_, filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        // Clear texels are sent coloured for bilinear filtering alone.
        if (gpuFilterSet_) dirty_ = true, Touch(0, 0, width_, height_);
        gpuFilter_ = filter;
        gpuFilterSet_ = true;
    }
    if (dirty_) {
        // Only the rows and columns written since the last upload go up (glyphs join an atlas a few
        // at a time). SDL keeps rows top-down; here they go up from the bottom, so they are sent in
        // reverse (draws use v = 1 - y / height on the GPU copy).
        if (changedX1_ <= changedX0_) Touch(0, 0, width_, height_);
        // Filtered, a changed texel also recolours the clear texels around it.
        const bool bleed = filter == FilterMode::Bilinear;
        const int grow = bleed ? 1 : 0;
        const int x0 = std::max(0, changedX0_ - grow), y0 = std::max(0, changedY0_ - grow);
        // Clamping also matters after a shrink, when the rectangle may still span the old, larger
        // size.
        const int w = std::min(width_, changedX1_ + grow) - x0, h = std::min(height_, changedY1_ + grow) - y0;
        const std::vector<Color32>& pixels = raw32();
        // Shared by all textures to reuse its capacity, so uploads must not run in parallel.
        static std::vector<Color32> rows;
        rows.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (int j = 0; j < h; ++j) {
            auto out = rows.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(j) * static_cast<size_t>(w));
            // For height 100, y0 = 10 and h = 5, rows go out as 14, 13, 12, 11, 10 and the area
            // starts at 100 - 10 - 5 = 85, which is where row 14 sits counted from the top.
            const int y = y0 + h - 1 - j;
            if (!bleed) std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(Index(x0, y)), w, out);
            else
                for (int i = 0; i < w; ++i) out[i] = Bled(pixels, width_, height_, x0 + i, y);
        }
        SDL_Rect area{x0, height_ - y0 - h, w, h};
        SDL_UpdateTexture(gpu_, &area, rows.data(), w * 4);
        // A part sent alone can only keep an opaque texture opaque: a texture is found opaque
        // when sent whole.
        const bool whole = w == width_ && h == height_;
        opaque_ = (whole || opaque_) && std::all_of(rows.begin(), rows.end(), [](Color32 c) { return c.a == 255; });
        // Cleared only after sending, so writes made without Apply stay recorded until some later
        // upload carries them.
        changedX0_ = changedY0_ = changedX1_ = changedY1_ = 0;
        dirty_ = false;
        ++uploads_;
    }
    return gpu_;
}

}  // namespace Platform
