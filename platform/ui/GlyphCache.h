#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Rect.h"

namespace Platform {

class Texture;

/// Rendered glyphs of the UI font packed into atlas textures (one set per pixel size and
/// style), rendered once with SDL_ttf and kept for the run.
class GlyphCache {
public:
    struct Glyph {
        Texture* atlas = nullptr;  // null for glyphs with no pixels (space)
        Rect rect;                 // in atlas pixels, bottom-left origin
        float advance = 0;
    };
    /// The glyph, rendered on first use; null when the font is unavailable.
    static const Glyph* Get(int pixelSize, bool bold, char32_t codePoint);
    /// Ascent of the face in pixels (line top to baseline).
    static float Ascent(int pixelSize, bool bold);
    static void Clear();
    static constexpr int kAtlasSide = 512;
};

}  // namespace Platform
