/*
 * Holds the editor's calculations as static functions that keep no state between calls. The text
 * rules parse what was typed, clamp it and return the text to show, falling back on the previous
 * text. The size, camera and pixel rules turn pictures, view sizes and pointer positions into
 * values inside their limits. Halves are rounded to even wherever a rule rounds, while PadPixel
 * truncates.
 */
#include "modeditor/ModEditorRules.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/Invariant.h"
#include "platform/render/Texture.h"

using namespace Platform;
using VexaFramework::GameConfig;

namespace Tumbleworks {

namespace {

constexpr float kMaxDamage = 2147483648.0f;  // the largest 32-bit signed integer as a float
constexpr float kMinFireRate = 0.05f, kMaxFireRate = 100;
constexpr int kMinBullets = 1, kMaxBullets = 12;

// Makes an empty field count as zero and accepts a decimal comma, so "0,5" is parsed as "0.5".
std::string Text0(std::string_view text) {
    std::string s(text);
    if (s.empty()) s = "0";
    std::replace(s.begin(), s.end(), ',', '.');
    return s;
}

}  // namespace

CategoryItemType ModEditorRules::CategoryOfOption(int option) {
    if (option < 0 || option >= kCategoryOptionCount) option = 0;
    return kCategoryOptions[option];
}

// Falling back on 0 means a category that is not offered turns into the first option's category
// once it is mapped back through CategoryOfOption.
int ModEditorRules::OptionOfCategory(CategoryItemType category) {
    for (int i = 0; i < kCategoryOptionCount; ++i)
        if (kCategoryOptions[i] == category) return i;
    return 0;
}

std::optional<float> ModEditorRules::ReadDecimal(std::string_view text) {
    auto v = Invariant::ParseFloat(Text0(text));
    // Infinity and NaN are refused here because clamping would let NaN through.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<int> ModEditorRules::ReadWhole(std::string_view text) {
    std::string s(text);
    if (s.empty()) s = "0";
    auto v = Invariant::ParseInt64(s);
    if (!v) return std::nullopt;
    // Parsing in 64 bits lets an oversized number saturate instead of failing: "3000000000" gives
    // 2147483647.
    return static_cast<int>(std::clamp<int64_t>(*v, INT_MIN, INT_MAX));
}

// An empty text counts as 0 and so becomes "1"; "20" becomes "12".
std::string ModEditorRules::EndEditBulletPerShot(std::string_view text, std::string_view previous) {
    auto v = ReadWhole(text);
    if (!v) return std::string(previous);
    return std::to_string(std::clamp(*v, kMinBullets, kMaxBullets));
}

std::string ModEditorRules::EndEditFireRate(std::string_view text, std::string_view previous) {
    auto v = ReadDecimal(text);
    if (!v) return std::string(previous);
    // An empty text reads as 0 and therefore ends up as the minimum, 0.05.
    return FormatNumber(std::clamp(*v, kMinFireRate, kMaxFireRate));
}

std::string ModEditorRules::EndEditDamage(std::string_view text, std::string_view previous) {
    auto v = ReadDecimal(text);
    if (!v) return std::string(previous);
    return FormatNumber(std::clamp(*v, 0.0f, kMaxDamage));
}

std::string ModEditorRules::FormatNumber(float v) { return Invariant::FormatRoundTrip(v); }

std::string ModEditorRules::FormatRounded(float v) {
    double r = Invariant::RoundHalfEven(static_cast<double>(v), 5);
    // A tiny negative such as -0.000001 rounds to negative zero, which compares equal to 0 and is
    // replaced by plain zero.
    if (r == 0) r = 0;  // no "-0"
    return Invariant::FormatRoundTrip(static_cast<float>(r));
}

VexaFramework::GameConfig::Vector2Int ModEditorRules::ShrinkSize(int width, int height,
                                                                 VexaFramework::GameConfig::Vector2Int limit) {
    int w, h;
    // The longer side takes its limit and the other is scaled along: 400 by 100 under a limit of
    // 200 by 200 gives 200 by 50. Square pictures take the width branch.
    if (width < height) {
        h = limit.y;
        float q = static_cast<float>(limit.y) * static_cast<float>(width) / static_cast<float>(height);
        w = static_cast<int>(Invariant::RoundHalfEven(q));
    } else {
        w = limit.x;
        float q = static_cast<float>(limit.x) * static_cast<float>(height) / static_cast<float>(width);
        h = static_cast<int>(Invariant::RoundHalfEven(q));
    }
    // A thin picture would round a side to nothing.
    return {std::max(1, w), std::max(1, h)};
}

// Unlike std::clamp, this accepts lo above hi, which happens when the view is larger than the
// bounds: with lo 4 and hi -4, 0 gives 4 and 5 gives -4.
float ModEditorRules::ClampCamAxis(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

Vector2 ModEditorRules::ClampCamTarget(Vector2 target, float orthoSize, float screenRatio, Vector2 minBound,
                                       Vector2 maxBound) {
    // orthoSize is half the view's height, so the bounds shrink by half a view on each side. With
    // bounds of -10 to 10, size 3 and ratio 2, x stays within -4 to 4 and y within -7 to 7.
    float ox = orthoSize * screenRatio;
    return {ClampCamAxis(target.x, minBound.x + ox, maxBound.x - ox),
            ClampCamAxis(target.y, minBound.y + orthoSize, maxBound.y - orthoSize)};
}

float ModEditorRules::PinchSize(float startSize, float startDistance, float distance) {
    // Dividing by a negative number makes spreading reduce the size: from size 5, a distance grown
    // by 3 gives 3 before clamping.
    return std::clamp(startSize + (distance - startDistance) / -1.5f, GameConfig::MIN_ZOOM_MOD_EDITOR,
                      GameConfig::MAX_ZOOM_MOD_EDITOR);
}

// Source pixels replace canvas pixels without blending, transparent ones included; canvas pixels
// outside the picture keep their content. On a canvas 10 wide with pivot x 2, picture column 0
// lands on column 3 and column 2 on the centre, 5.
void ModEditorRules::CopyIntoCanvas(const Texture& picture, Vector2 pivotPixels, Texture& canvas) {
    int px = static_cast<int>(Invariant::RoundHalfEven(pivotPixels.x));
    int py = static_cast<int>(Invariant::RoundHalfEven(pivotPixels.y));
    int cx = canvas.width() / 2, cy = canvas.height() / 2;
    for (int i = 0; i < picture.width(); ++i)
        for (int j = 0; j < picture.height(); ++j) {
            int x = cx + i - px, y = cy + j - py;
            if (x < 0 || y < 0 || x >= canvas.width() || y >= canvas.height()) continue;
            canvas.SetPixel32(x, y, picture.GetPixel32(i, j));
        }
    canvas.Apply();
}

std::shared_ptr<Texture> ModEditorRules::CentredCanvas(const Texture& image) {
    auto canvas = std::make_shared<Texture>(GameConfig::MaxSizeItemMod.x, GameConfig::MaxSizeItemMod.y);
    canvas->filterMode = FilterMode::Point;
    // The copy writes only where the picture lies, so the rest has to be cleared beforehand.
    canvas->Fill({0, 0, 0, 0});
    // An odd size has a half pivot, rounded to even: a width of 5 gives 2.5 and pivot column 2.
    CopyIntoCanvas(image, {image.width() * 0.5f, image.height() * 0.5f}, *canvas);
    return canvas;
}

std::shared_ptr<Texture> ModEditorRules::CropIcon(const Texture& canvas) {
    // Inverted starting bounds let the first painted pixel set all four; if none is found, maxX
    // stays below minX, which the test after the loop relies on.
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (int x = 0; x < canvas.width(); ++x)
        for (int y = 0; y < canvas.height(); ++y) {
            Color32 c = canvas.GetPixel32(x, y);
            if (c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0) continue;
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    if (maxX < minX) {
        auto empty = std::make_shared<Texture>(1, 1);
        empty->filterMode = FilterMode::Point;
        empty->SetPixel32(0, 0, {0, 0, 0, 0});
        empty->Apply();
        return empty;
    }
    // Both bounds are inclusive, hence the 1: columns 3 to 7 make an icon 5 wide.
    auto icon = std::make_shared<Texture>(maxX - minX + 1, maxY - minY + 1);
    icon->filterMode = FilterMode::Point;
    for (int j = 0; j < icon->width(); ++j)
        for (int k = 0; k < icon->height(); ++k) icon->SetPixel32(j, k, canvas.GetPixel32(j + minX, k + minY));
    icon->Apply();
    return icon;
}

std::optional<GameConfig::Vector2Int> ModEditorRules::PixelOfLocal(Vector2 local, int pixelPerUnit) {
    const int w = GameConfig::MaxSizeItemMod.x, h = GameConfig::MaxSizeItemMod.y;
    const float hx = static_cast<float>(w) / (2.0f * static_cast<float>(pixelPerUnit));
    const float hy = static_cast<float>(h) / (2.0f * static_cast<float>(pixelPerUnit));
    // Written as a negated inside test so that NaN coordinates are rejected too.
    if (!(local.x >= -hx && local.x <= hx && local.y >= -hy && local.y <= hy)) return std::nullopt;
    float fx = local.x * static_cast<float>(pixelPerUnit) + static_cast<float>(w / 2);
    float fy = local.y * static_cast<float>(pixelPerUnit) + static_cast<float>(h / 2);
    int x = static_cast<int>(Invariant::RoundHalfEven(fx)), y = static_cast<int>(Invariant::RoundHalfEven(fy));
    // The far edge counts as inside but maps one past the last pixel: with 64 pixels at 32 per
    // unit, local 1 gives 64 and is clamped to 63, while -1 gives 0.
    return GameConfig::Vector2Int{std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)};
}

std::string ModEditorRules::OpacityText(float value) {
    // The value is already a percentage: 62.5 shows as "62%" and 63.5 as "64%".
    double r = Invariant::RoundHalfEven(static_cast<double>(value));
    if (r == 0) r = 0;  // no "-0%"
    return std::to_string(static_cast<long long>(r)) + "%";
}

GameConfig::Vector2Int ModEditorRules::PadPixel(Vector2 offset, int width, int height) {
    // Cut toward zero, then kept on the picture: the right and top edges read the last pixel.
    int x = static_cast<int>((offset.x + 1) * static_cast<float>(width) * 0.5f);
    int y = static_cast<int>((offset.y + 1) * static_cast<float>(height) * 0.5f);
    // For a width of 100, offset 0 gives pixel 50 and offset 1 gives 100, cut to 99. The inner max
    // keeps the upper limit from dropping below 0 for an empty picture, since std::clamp needs
    // ordered limits.
    return {std::clamp(x, 0, std::max(0, width - 1)), std::clamp(y, 0, std::max(0, height - 1))};
}

// The comparison is strict, so a pixel exactly at the threshold does not count, and a texture
// without pixels gives false. The box outline's automatic fit relies on this before it measures
// bounds.
bool ModEditorRules::HasPixelAbove(const Texture& texture, float alpha) {
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            if (texture.GetPixel(x, y).a > alpha) return true;
    return false;
}

}  // namespace Tumbleworks
