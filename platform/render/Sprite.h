#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Rect.h"
#include "platform/render/Texture.h"

namespace Platform {

/// Border of a sliced sprite in texture pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

/// A region of a texture drawn as one quad: rectangle in texture pixels (bottom-left origin),
/// normalised pivot, pixels per unit.
class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    std::shared_ptr<Texture> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = kDefaultPixelsPerUnit;
    SpriteBorder border;
    std::string name;
    /// What made it: a resource path string or a shape description (written back to templates).
    nlohmann::json source;

    /// A sprite over a rectangle of a texture (the whole texture when rect is empty).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {},
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = kDefaultPixelsPerUnit);
    Vector2 pivotPixels() const { return {pivot.x * rect.width, pivot.y * rect.height}; }
    /// Size in world units.
    Vector2 size() const { return Vector2{rect.width, rect.height} / pixelsPerUnit; }
    /// Local bounds in world units around the pivot.
    Rect localBounds() const;
    /// A new texture holding a copy of the rectangle's pixels (point filtering, applied).
    std::shared_ptr<Texture> CopyToTexture() const;

    /// Loads through Resources: "path" loads a .png (whole image) or a .json shape description;
    /// "sheet,name" picks a named sprite of a sheet.
    static std::shared_ptr<Sprite> Load(std::string_view path);
    /// A sprite from a JSON value: a resource path string, a shape object, or null.
    static std::shared_ptr<Sprite> FromJson(const nlohmann::json& j);
};

/// Named sprites over one texture: "X.png" with an optional "X.sheet.json" listing
/// {"sprites":[{"name","rect":{x,y,width,height},"pivot":{x,y},"pixelsPerUnit"}]}.
/// Without the list the sheet holds one sprite over the whole image, named after the file.
class SpriteSheet {
public:
    std::shared_ptr<Texture> texture;
    std::vector<std::shared_ptr<Sprite>> sprites;
    /// First sprite with exactly that name, or null.
    std::shared_ptr<Sprite> Find(std::string_view spriteName) const;
};

}  // namespace Platform

namespace nlohmann {
/// A sprite field in a template: a resource path ("Sheet,name" allowed), a shape object, or null.
template <>
struct adl_serializer<std::shared_ptr<Platform::Sprite>> {
    static void to_json(json& j, const std::shared_ptr<Platform::Sprite>& s) { j = s ? s->source : json(); }
    static void from_json(const json& j, std::shared_ptr<Platform::Sprite>& s) { s = Platform::Sprite::FromJson(j); }
};
}  // namespace nlohmann
