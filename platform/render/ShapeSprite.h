#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/Sprite.h"

namespace Platform {

/// Procedural sprites rasterised from a shape description at load:
///   {"shape": "box" | "circle" | "capsule" | "polygon",
///    "size": {"x": 64, "y": 32},                  texture size in pixels
///    "points": [{"x":..,"y":..}, ...],            polygon only, pixels from the bottom-left
///    "fill": "#rrggbb[aa]", "outline": "#...", "outlineWidth": 2,   pixels
///    "shading": 0.3,                              0..1, lighter top, darker bottom
///    "pivot": {"x": 0.5, "y": 0.5}, "pixelsPerUnit": 100, "name": "...",
///    "border": {"left": 8, "bottom": 8, "right": 8, "top": 8},   pixels kept unstretched when sliced
///    "radius": 6,                                 box only: rounded corners, pixels
///    "marks": [ ...mark ],                        drawn over the shape in order
///    "cut": {"x":..,"y":..,"width":..,"height":..},   the sprite shows only this rectangle
///    "from": "Sprites/Wall"}                      a shape resource this one starts from
/// A circle is an ellipse filling the size; a capsule is rounded along its longer side.
///
/// A mark is a smaller shape in the texture's pixels (bottom-left origin): "box", "circle" or
/// "capsule" with "at" (its bottom-left corner) and "size", "polygon" with "points", or "line"
/// (a polyline through "points", "width" pixels wide); each with "fill", "outline",
/// "outlineWidth" and "radius" as above. Marks are kept inside the shape unless "clip" is false:
/// mortar lines, planks, cracks, highlight bands.
///
/// "from" names a resource holding a shape description; the keys beside "from" replace its
/// keys. Sprites whose descriptions differ only in "cut", "pivot", "pixelsPerUnit", "border" or "name"
/// share one texture, so pieces cut from a drawing are pixels of that drawing.
class ShapeSprite {
public:
    /// Null and an error text when the description is invalid (unknown shape, size out of
    /// 1..2048, polygon under 3 points, a bad mark, a cut outside the drawing, a missing or
    /// looping "from").
    static std::shared_ptr<Sprite> Create(const nlohmann::json& description, std::string* error = nullptr);
    static constexpr int kMaxSide = 2048;
    static constexpr int kMaxMarks = 256;
    static constexpr int kMaxFromDepth = 4;
};

}  // namespace Platform
