/*
 * Renders each glyph on first request and packs it into an atlas texture, so later requests are
 * map lookups. Get takes the face from Font, rasterises the glyph, has Place reserve a spot and
 * copies the pixels there. The glyph map and the atlas list share one static Cache. Glyphs hold
 * raw pointers to textures owned by the list, so Clear drops both together.
 */
#include "platform/ui/GlyphCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <tuple>

#include "platform/render/Texture.h"
#include "platform/ui/Font.h"

namespace Platform {

namespace {

struct Atlas {
    std::unique_ptr<Texture> texture;
    // The pen is the corner of the next free spot on the current shelf; rowHeight is the tallest
    // glyph on that shelf so far.
    int penX = 0, penY = 0, rowHeight = 0;  // shelf packing from the bottom-left
};

struct Cache {
    std::map<std::tuple<int, bool, char32_t>, GlyphCache::Glyph> glyphs;
    std::vector<Atlas> atlases;
};

Cache& C() {
    static Cache c;
    return c;
}

// Fails only for a glyph larger than an atlas. The out pointer refers into the atlas vector and
// holds until another atlas is added.
bool Place(int w, int h, Atlas*& out, int& x, int& y) {
    auto& atlases = C().atlases;
    if (w > GlyphCache::kAtlasSide || h > GlyphCache::kAtlasSide) return false;
    // Only the newest atlas is tried, and at most once; space left in older ones is not revisited.
    for (auto* a = atlases.empty() ? nullptr : &atlases.back(); a;) {
        // With penX at 490, a glyph 30 wide would end at 520, past 512, so it starts a new shelf
        // one pixel above the tallest glyph of the old one.
        if (a->penX + w > GlyphCache::kAtlasSide) {
            a->penX = 0;
            a->penY += a->rowHeight + 1;
            a->rowHeight = 0;
        }
        if (a->penY + h <= GlyphCache::kAtlasSide) {
            x = a->penX;
            y = a->penY;
            a->penX += w + 1;
            a->rowHeight = std::max(a->rowHeight, h);
            out = a;
            return true;
        }
        break;
    }
    atlases.push_back(
        {std::make_unique<Texture>(GlyphCache::kAtlasSide, GlyphCache::kAtlasSide, TextureFormat::RGBA8, "glyphs")});
    // Taken after push_back, since growing the vector may move its elements.
    Atlas& a = atlases.back();
    a.texture->filterMode = FilterMode::Point;  // glyphs are rendered at the size they are drawn
    x = y = 0;
    a.penX = w + 1;
    a.rowHeight = h;
    out = &a;
    return true;
}

}  // namespace

const GlyphCache::Glyph* GlyphCache::Get(int pixelSize, bool bold, char32_t cp) {
    auto key = std::make_tuple(pixelSize, bold, cp);
    auto& glyphs = C().glyphs;
    // Map nodes do not move on insertion, so returned pointers stay valid until Clear.
    if (auto it = glyphs.find(key); it != glyphs.end()) return &it->second;
    TTF_Font* face = Font::Get(pixelSize, bold);
    if (!face) return nullptr;
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face, cp, &minx, &maxx, &miny, &maxy, &advance) == 0)
        g.advance = static_cast<float>(advance);
    SDL_Surface* s = TTF_RenderGlyph32_Blended(face, cp, SDL_Color{255, 255, 255, 255});
    if (s) {
        // RGBA32 fixes the byte order in memory as R, G, B, A, which lets the copy below read p[0]
        // to p[3] directly.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        Atlas* atlas = nullptr;
        int x = 0, y = 0;
        if (rgba && rgba->w > 0 && rgba->h > 0 && Place(rgba->w, rgba->h, atlas, x, y)) {
            std::vector<Color32> block(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
            // Rows are found through pitch because a surface row may be padded beyond w * 4 bytes.
            // In a surface 10 high, texture row 0 reads surface row 9.
            for (int row = 0; row < rgba->h; ++row) {
                // Surfaces run top-down, textures bottom-up.
                const auto* src = static_cast<const uint8_t*>(rgba->pixels) +
                                  static_cast<size_t>(rgba->h - 1 - row) * static_cast<size_t>(rgba->pitch);
                for (int col = 0; col < rgba->w; ++col) {
                    const uint8_t* p = src + col * 4;
                    block[static_cast<size_t>(row) * static_cast<size_t>(rgba->w) + static_cast<size_t>(col)] = {
                        p[0], p[1], p[2], p[3]};
                }
            }
            atlas->texture->SetPixels32(x, y, rgba->w, rgba->h, block);
            atlas->texture->Apply();
            g.atlas = atlas->texture.get();
            g.rect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(rgba->w),
                      static_cast<float>(rgba->h)};
        }
        if (rgba) SDL_FreeSurface(rgba);
    }
    // Stored even when nothing could be rendered or placed; the atlas is then null and the glyph
    // is not retried.
    return &(glyphs[key] = g);
}

float GlyphCache::Ascent(int pixelSize, bool bold) {
    TTF_Font* face = Font::Get(pixelSize, bold);
    return face ? static_cast<float>(TTF_FontAscent(face)) : pixelSize * 0.8f;
}

void GlyphCache::Clear() {
    C().glyphs.clear();
    C().atlases.clear();
}

}  // namespace Platform
