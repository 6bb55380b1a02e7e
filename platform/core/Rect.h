/*
 * Describes a rectangle by its minimum corner and size, and tests it with every edge included, so
 * rectangles that only touch still overlap.
 */
#pragma once
#include "platform/core/Vector2.h"

namespace Platform {

/// Axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    constexpr bool Overlaps(const Rect& o) const {
        return x <= o.x + o.width && o.x <= x + width && y <= o.y + o.height && o.y <= y + height;
    }
    // The corners are not sorted: (1, 2) and (4, 6) give size 3 by 4, while swapped ones give a
    // negative size that contains no point.
    static constexpr Rect MinMax(Vector2 a, Vector2 b) { return {a.x, a.y, b.x - a.x, b.y - a.y}; }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Platform
