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
///    "border": {"left": 8, "bottom": 8, "right": 8, "top": 8}}   pixels kept unstretched when sliced
/// A circle is an ellipse filling the size; a capsule is rounded along its longer side.
class ShapeSprite {
public:
    /// Null and an error text when the description is invalid (unknown shape, size out of
    /// 1..2048, polygon under 3 points).
    static std::shared_ptr<Sprite> Create(const nlohmann::json& description, std::string* error = nullptr);
    static constexpr int kMaxSide = 2048;
};

}  // namespace Platform
