#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/GameConfig.h"
#include "framework/SharedEnums.h"
#include "platform/core/Vector2.h"

namespace Platform {
class Texture;
}

namespace Tumbleworks {

/// The editor's number, size, camera and pixel rules, free of any screen.
class ModEditorRules {
public:
    /// The category dropdown's options, in order.
    static constexpr CategoryItemType kCategoryOptions[] = {
        CategoryItemType::Living,   CategoryItemType::Stabbing, CategoryItemType::FireArm, CategoryItemType::Explosive,
        CategoryItemType::Material, CategoryItemType::Chemical, CategoryItemType::Vehicle, CategoryItemType::Mechanics};
    static constexpr int kCategoryOptionCount = 8;

    /// An option outside the list counts as option 0.
    static CategoryItemType CategoryOfOption(int option);
    /// A category that is not offered (an older file's Power, Tool, Clothes) shows option 0.
    static int OptionOfCategory(CategoryItemType category);

    /// A typed decimal: ',' read as '.', an empty text as 0; nothing for any other text.
    static std::optional<float> ReadDecimal(std::string_view text);
    static std::optional<int> ReadWhole(std::string_view text);
    /// The text a number field shows after an edit; an unreadable text gives `previous` back.
    static std::string EndEditBulletPerShot(std::string_view text, std::string_view previous);
    static std::string EndEditFireRate(std::string_view text, std::string_view previous);
    static std::string EndEditDamage(std::string_view text, std::string_view previous);
    /// Default number formatting of a float.
    static std::string FormatNumber(float v);
    /// Rounded to 5 decimals, halves to even, in the invariant form.
    static std::string FormatRounded(float v);

    /// The size a picture above the limit is shrunk to (aspect kept, no side below 1).
    static VexaFramework::GameConfig::Vector2Int ShrinkSize(int width, int height,
                                                            VexaFramework::GameConfig::Vector2Int limit);
    static bool FitsLimit(int width, int height, VexaFramework::GameConfig::Vector2Int limit) {
        return width <= limit.x && height <= limit.y;
    }

    /// One camera axis: below lo takes lo, otherwise above hi takes hi (lo wins when the range is
    /// empty and the value is below it, hi otherwise).
    static float ClampCamAxis(float v, float lo, float hi);
    static Platform::Vector2 ClampCamTarget(Platform::Vector2 target, float orthoSize, float screenRatio,
                                            Platform::Vector2 minBound, Platform::Vector2 maxBound);
    /// The orthographic size of a pinch: spreading zooms in, within the editor's limits.
    static float PinchSize(float startSize, float startDistance, float distance);

    /// Copies a picture into the canvas with its pivot (in pixels) on the canvas centre; pixels
    /// that land outside are dropped.
    static void CopyIntoCanvas(const Platform::Texture& picture, Platform::Vector2 pivotPixels,
                               Platform::Texture& canvas);
    /// A part image of another size than the canvas, centred into a fresh canvas.
    static std::shared_ptr<Platform::Texture> CentredCanvas(const Platform::Texture& image);
    /// The icon cut from a canvas: the bounds of every pixel with any channel above 0; a canvas
    /// without such a pixel gives one transparent pixel.
    static std::shared_ptr<Platform::Texture> CropIcon(const Platform::Texture& canvas);
    /// The canvas pixel under a point of a drawing area (local units, the canvas centred on its
    /// origin): nothing outside the square, its edges included in it; halves round to even.
    static std::optional<VexaFramework::GameConfig::Vector2Int> PixelOfLocal(Platform::Vector2 local, int pixelPerUnit);
    /// The opacity label: the percentage rounded half to even.
    static std::string OpacityText(float value);
    /// The pixel of a picture of the given size under a colour pad point (-1 ... 1 per axis).
    static VexaFramework::GameConfig::Vector2Int PadPixel(Platform::Vector2 offset, int width, int height);
    /// Whether any pixel's alpha is above the threshold.
    static bool HasPixelAbove(const Platform::Texture& texture, float alpha);
};

}  // namespace Tumbleworks
