#pragma once
#include <SDL_rect.h>

#include <cstdint>
#include <vector>

struct SDL_Texture;

namespace Platform {

/// A layer of the screen drawn once into a picture of its own and copied to the screen every
/// frame until it changes. Drawn between Begin and End, the layer lands in an off-screen target
/// cleared to transparent; End reads it back as a picture with straight alpha, so that one
/// blended copy of it gives what drawing the layer onto the screen gave, within a level of
/// rounding. Only the blocks of the picture that hold something are copied, the opaque ones without
/// blending.
class LayerCache {
public:
    LayerCache() = default;
    ~LayerCache();
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    /// Makes the cache's target active at the screen's size, transparent. False, leaving the screen
    /// active, when the screen is not the active target or no target can be made.
    bool Begin();
    /// Takes the picture and makes the screen active again. False when it could not be read.
    bool End();
    /// Copies the picture onto the screen (the active target).
    bool Draw();

    /// Holds a picture for this render device at this screen size.
    bool Valid() const;
    void Invalidate() { valid_ = false; }
    /// Frees the picture (it is made again by the next Begin).
    void Release();
    /// Pictures taken so far (tests check what was redrawn).
    int redraws() const { return redraws_; }
    /// True when every pixel of the picture is opaque.
    bool opaque() const { return opaque_; }

private:
    SDL_Texture* picture_ = nullptr;
    uint32_t epoch_ = 0;
    int width_ = 0, height_ = 0;
    bool valid_ = false, opaque_ = false, drawing_ = false;
    bool owedClear_ = false;
    uint8_t owedColour_[4] = {};
    /// Runs of blocks to copy in SDL's pixels (top-left origin); opaque ones need no blending.
    struct Run {
        SDL_Rect area;
        bool opaque;
    };
    std::vector<Run> runs_;
    int redraws_ = 0;
    std::vector<uint32_t> pixels_;
};

}  // namespace Platform
