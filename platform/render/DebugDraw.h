#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

namespace Platform {

/// World-space debug shapes for overlays. Anything may add shapes during a frame (update,
/// fixed step, routines); the renderer draws them over the sprites of every camera that draws
/// to the screen, then clears them. Widths are in screen pixels.
class DebugDraw {
public:
    static void Line(Vector2 a, Vector2 b, Color color = Color::White(), float widthPixels = 2);
    static void Polyline(const std::vector<Vector2>& points, Color color = Color::White(), bool closed = false,
                         float widthPixels = 2);
    static void Circle(Vector2 center, float radius, Color color = Color::White(), float widthPixels = 2,
                       int segments = 32);
    static void Rectangle(Vector2 min, Vector2 max, Color color = Color::White(), float widthPixels = 2);
    /// Filled shapes.
    static void Triangle(Vector2 a, Vector2 b, Vector2 c, Color color);
    /// Convex polygon, filled as a fan.
    static void FilledPolygon(const std::vector<Vector2>& points, Color color);
    static void Clear();

    struct LineItem {
        Vector2 a, b;
        Color color;
        float width;
    };
    struct TriangleItem {
        Vector2 a, b, c;
        Color color;
    };
    static const std::vector<LineItem>& lines();
    static const std::vector<TriangleItem>& triangles();
    static constexpr size_t kMaxItems = 200000;
};

}  // namespace Platform
