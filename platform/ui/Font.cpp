/*
 * Opens font faces on demand and measures text with them. Width and LineHeight both get their face
 * from Get and use estimates proportional to the pixel size when it returns null. The UTF-8
 * helpers work on byte offsets, and Utf8Next sets the boundaries that decoding, counting and
 * measuring follow.
 */
#include "platform/ui/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>

#include "platform/core/Log.h"

namespace Platform {

namespace {
struct Faces {
    std::map<std::pair<int, bool>, TTF_Font*> open;
    bool initTried = false, initOk = false, warned = false;
    ~Faces() { Font::CloseAll(); }
};
Faces& F() {
    static Faces f;
    return f;
}
}  // namespace

TTF_Font* Font::Get(int pixelSize, bool bold) {
    Faces& f = F();
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (!f.initTried) {
        // Initialisation is tried once, so a failure lasts for the run.
        f.initTried = true;
        f.initOk = TTF_WasInit() || TTF_Init() == 0;
    }
    if (!f.initOk) return nullptr;
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = f.open.find(key); it != f.open.end()) return it->second;
    TTF_Font* face = TTF_OpenFont(bold ? kBoldPath : kRegularPath, pixelSize);
    if (!face && !f.warned) {
        f.warned = true;
        Log::Error(std::string("Font: cannot open ") + (bold ? kBoldPath : kRegularPath) + ": " + TTF_GetError());
    }
    // A failed open is stored as null too, so the file is not tried again for this size and style
    // until CloseAll.
    f.open[key] = face;
    return face;
}

float Font::Width(std::string_view utf8, int pixelSize, bool bold) {
    if (utf8.empty()) return 0;
    TTF_Font* face = Get(pixelSize, bold);
    // For example, 5 code points at 20 px measure 5 * 20 * 0.6 = 60.
    if (!face) return static_cast<float>(Utf8Length(utf8)) * pixelSize * 0.6f;
    // The sum of advances, exactly as the glyphs are drawn.
    float w = 0;
    for (size_t i = 0; i < utf8.size(); i = Utf8Next(utf8, i)) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(face, Utf8Decode(utf8, i), &minx, &maxx, &miny, &maxy, &advance) == 0)
            w += static_cast<float>(advance);
    }
    return w;
}

float Font::LineHeight(int pixelSize, bool bold) {
    TTF_Font* face = Get(pixelSize, bold);
    return face ? static_cast<float>(TTF_FontLineSkip(face)) : pixelSize * 1.17f;
}

void Font::CloseAll() {
    Faces& f = F();
    // Once SDL_ttf has shut down, a face may no longer be closed, so its pointer is just dropped.
    for (auto& [key, face] : f.open)
        if (face && TTF_WasInit()) TTF_CloseFont(face);
    f.open.clear();
}

// The index must be below s.size(), as the first byte is read unchecked.
char32_t Utf8Decode(std::string_view s, size_t i) {
    size_t next = Utf8Next(s, i);
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    size_t n = next - i;
    if (n <= 1 || n > 4) return b(i);
    // The mask strips the length bits from the lead byte. For E2 82 AC, n is 3 and the mask 0x0F,
    // so c goes 2, 130, 8364 (U+20AC).
    char32_t c = b(i) & (0x7F >> n);
    for (size_t k = i + 1; k < next; ++k) c = (c << 6) | (b(k) & 0x3F);
    return c;
}

size_t Utf8Next(std::string_view s, size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}
size_t Utf8Prev(std::string_view s, size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return i;
}
size_t Utf8Length(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i = Utf8Next(s, i)) ++n;
    return n;
}

}  // namespace Platform
