#pragma once
#include <string>
#include <string_view>

struct _TTF_Font;

namespace Platform {

/// The UI's font: DejaVu Sans (regular and bold) through SDL_ttf, opened once per pixel size
/// and kept for the run. When the font cannot be opened, measurements fall back to a fixed
/// advance so layout still works (one log line).
class Font {
public:
    /// The opened face, or null when SDL_ttf or the font file is unavailable.
    static _TTF_Font* Get(int pixelSize, bool bold);
    /// Width in pixels of a UTF-8 string on one line.
    static float Width(std::string_view utf8, int pixelSize, bool bold);
    /// Distance between baselines of consecutive lines.
    static float LineHeight(int pixelSize, bool bold);
    /// Closes every face (tests, shutdown).
    static void CloseAll();

    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr int kMaxPixelSize = 512;
};

/// Number of code points in a UTF-8 string (invalid bytes count as one each).
size_t Utf8Length(std::string_view s);
/// The code point that starts at byte i (an invalid byte reads as itself).
char32_t Utf8Decode(std::string_view s, size_t i);
/// Byte offset just past the code point that starts at i.
size_t Utf8Next(std::string_view s, size_t i);
/// Byte offset of the code point that ends at i.
size_t Utf8Prev(std::string_view s, size_t i);

}  // namespace Platform
