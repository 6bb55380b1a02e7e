#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"

struct SDL_Texture;
struct SDL_Renderer;

namespace Platform {

enum class FilterMode { Point, Bilinear };
/// RGBA8 stores bytes; RGBAFloat keeps float channels (values above 1 survive) and is clamped
/// to bytes only when uploaded or encoded.
enum class TextureFormat { RGBA8, RGBAFloat };

/// An image with a CPU pixel copy and an on-demand GPU copy. Pixel (0, 0) is the bottom-left
/// corner, y goes up (texture coordinates follow: v = y / height). Writes take effect on screen
/// after Apply(), which marks the texture dirty; the upload happens once, when it is next drawn.
class Texture {
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA8, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::string name;
    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    FilterMode filterMode = FilterMode::Bilinear;

    /// Out-of-range coordinates read transparent black and are ignored on write.
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const;
    void SetPixel32(int x, int y, Color32 c);
    void SetPixel(int x, int y, Color c);
    /// Row-major blocks from (x, y), bottom row first; a block must lie inside the texture.
    std::vector<Color32> GetPixels32(int x, int y, int w, int h) const;
    std::vector<Color32> GetPixels32() const { return GetPixels32(0, 0, width_, height_); }
    std::vector<Color> GetPixels(int x, int y, int w, int h) const;
    bool SetPixels32(int x, int y, int w, int h, const std::vector<Color32>& block);
    bool SetPixels(int x, int y, int w, int h, const std::vector<Color>& block);
    void Fill(Color c);
    /// Bilinear sample at normalised coordinates (clamped to the edge).
    Color GetPixelBilinear(float u, float v) const;
    /// The pixel as a bilinear GPU copy holds it: a fully clear pixel takes the mean colour of the
    /// visible pixels around it (alpha stays 0), so that filtering toward it does not darken edges.
    Color32 GetPixelBled32(int x, int y) const;

    /// Marks the pixels for upload at the next draw.
    void Apply() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    /// Re-creates the texture at a new size, every pixel transparent black (sides at least 1).
    void Reinitialize(int width, int height);
    /// Scales the content to a new size with nearest sampling (sides at least 1), then applies.
    void Resize(int width, int height);

    /// RGBA bytes, bottom row first (floats clamped).
    const std::vector<Color32>& raw32() const;

    /// GPU copy on the given renderer, uploaded when dirty; null on failure. Its rows run top-down
    /// as SDL's do, so a texture coordinate v here is 1 - v there. The software renderer samples
    /// the nearest pixel whatever the filter mode; a bilinear copy holds GetPixelBled32.
    SDL_Texture* Upload(SDL_Renderer* r);
    /// True when no texel was below full opacity at the last upload: drawn in full colour, such a
    /// texture needs no blending.
    bool opaque() const { return opaque_; }
    /// Number of uploads so far (tests check one upload per frame).
    int uploadCount() const { return uploads_; }
    /// Never shared by two textures of one run (caches of derived images key on it).
    uint64_t id() const { return id_; }

    static constexpr int kMaxSide = 8192;

private:
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    bool BlockInside(int x, int y, int w, int h) const;
    /// Widens the block written since the last upload.
    void Touch(int x, int y, int w, int h);
    void ReleaseGpu();
    static Color32 Bled(const std::vector<Color32>& pixels, int width, int height, int x, int y);

    int width_, height_;
    TextureFormat format_;
    mutable std::vector<Color32> bytes_;
    std::vector<Color> floats_;  // RGBAFloat only
    mutable bool bytesStale_ = false;
    bool dirty_ = true;
    int changedX0_ = 0, changedY0_ = 0, changedX1_ = 0, changedY1_ = 0;  // empty when x1 <= x0
    SDL_Texture* gpu_ = nullptr;
    SDL_Renderer* gpuRenderer_ = nullptr;
    uint32_t gpuEpoch_ = 0;
    int gpuW_ = 0, gpuH_ = 0;
    FilterMode gpuFilter_ = FilterMode::Bilinear;
    bool gpuFilterSet_ = false;
    bool gpuNearestOnly_ = false;
    int uploads_ = 0;
    bool opaque_ = false;
    uint64_t id_;
};

}  // namespace Platform
