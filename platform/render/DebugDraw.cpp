/*
 * Collects debug lines and filled triangles in two shared lists that grow until Clear. Outlines
 * are broken down into Line calls and filled polygons into Triangle calls, so the item limit is
 * applied in those two methods alone.
 */
#include "platform/render/DebugDraw.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.h"

namespace Platform {

namespace {
struct Lists {
    std::vector<DebugDraw::LineItem> lines;
    std::vector<DebugDraw::TriangleItem> triangles;
};
Lists& L() {
    static Lists l;
    return l;
}
}  // namespace

void DebugDraw::Line(Vector2 a, Vector2 b, Color color, float widthPixels) {
    // Once the list holds kMaxItems, further lines are dropped silently; triangles are counted
    // separately.
    if (L().lines.size() < kMaxItems) L().lines.push_back({a, b, color, std::max(widthPixels, 0.5f)});
}

void DebugDraw::Polyline(const std::vector<Vector2>& points, Color color, bool closed, float widthPixels) {
    for (size_t i = 1; i < points.size(); ++i) Line(points[i - 1], points[i], color, widthPixels);
    // With two points the closing line would only retrace the first.
    if (closed && points.size() > 2) Line(points.back(), points.front(), color, widthPixels);
}

void DebugDraw::Circle(Vector2 center, float radius, Color color, float widthPixels, int segments) {
    segments = std::clamp(segments, 3, 256);
    std::vector<Vector2> pts;
    for (int i = 0; i < segments; ++i) {
        // i stops short of segments, so the first point is not repeated and Polyline closes the
        // ring: 4 segments give 0, 90, 180 and 270 degrees.
        float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        pts.push_back(center + Vector2{std::cos(a), std::sin(a)} * radius);
    }
    Polyline(pts, color, true, widthPixels);
}

void DebugDraw::Rectangle(Vector2 min, Vector2 max, Color color, float widthPixels) {
    Polyline({min, {max.x, min.y}, max, {min.x, max.y}}, color, true, widthPixels);
}

void DebugDraw::Triangle(Vector2 a, Vector2 b, Vector2 c, Color color) {
    if (L().triangles.size() < kMaxItems) L().triangles.push_back({a, b, c, color});
}

void DebugDraw::FilledPolygon(const std::vector<Vector2>& points, Color color) {
    // Every triangle shares points[0]: four points give (0, 1, 2) and (0, 2, 3), fewer than three
    // give nothing.
    for (size_t i = 2; i < points.size(); ++i) Triangle(points[0], points[i - 1], points[i], color);
}

void DebugDraw::Clear() {
    // Clearing a vector keeps its capacity, so the next frame's shapes reuse the memory.
    L().lines.clear();
    L().triangles.clear();
}

const std::vector<DebugDraw::LineItem>& DebugDraw::lines() { return L().lines; }
const std::vector<DebugDraw::TriangleItem>& DebugDraw::triangles() { return L().triangles; }

}  // namespace Platform
