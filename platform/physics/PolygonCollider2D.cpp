/*
 * Holds a collider's outline as a list of point paths and feeds them to the shape builder. Edits
 * only change the stored paths and mark the shape dirty; BuildShapes reads them later. The setters
 * enforce the limits on path count and length, and the "paths" property writes through them too.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/physics/ColliderFields.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeBuilder.h"

namespace Platform {

namespace {
constexpr size_t kMaxPathPoints = 4096;  // files from outside carry any counts
}

void PolygonCollider2D::SetPath(int i, std::vector<Vector2> points) {
    if (i < 0 || i >= 1024) {
        Warn("path index out of range refused");
        return;
    }
    if (points.size() > kMaxPathPoints) {
        Warn("path with too many points refused");
        return;
    }
    // Writing past the end grows the list, and skipped indices become empty paths: with one path,
    // setting index 3 leaves 1 and 2 empty.
    if (static_cast<size_t>(i) >= paths_.size()) paths_.resize(static_cast<size_t>(i) + 1);
    paths_[static_cast<size_t>(i)] = std::move(points);
    MarkShapeDirty();
}

void PolygonCollider2D::SetPathCount(int n) {
    paths_.resize(static_cast<size_t>(std::clamp(n, 0, 1024)));
    MarkShapeDirty();
}

void PolygonCollider2D::CreatePrimitive(int sides, Vector2 scale, Vector2 off) {
    sides = std::clamp(sides, 3, 64);
    std::vector<Vector2> p;
    for (int i = 0; i < sides; ++i) {
        // Half the scale is the radius, so scale acts as a diameter: 4 sides at scale 1 give (0.5,
        // 0), (0, 0.5), (-0.5, 0), (0, -0.5).
        float a = kTwoPi * static_cast<float>(i) / static_cast<float>(sides);
        p.push_back({off.x + 0.5f * scale.x * std::cos(a), off.y + 0.5f * scale.y * std::sin(a)});
    }
    paths_ = {p};
    MarkShapeDirty();
}

void PolygonCollider2D::BuildShapes(ShapeBuilder& out, const Matrix3& toBody) const {
    Matrix3 m = toBody * Matrix3::TRS(offset(), 0, {1, 1});
    for (auto& path : paths_) out.Polygon(m, path);
}

void PolygonCollider2D::DescribeType(ComponentTypeBuilder<PolygonCollider2D>& t) {
    DescribeColliderFields(t);
    t.Property<std::vector<std::vector<Vector2>>>(
        "paths",
        [](const PolygonCollider2D& c) {
            std::vector<std::vector<Vector2>> p;
            for (int i = 0; i < c.pathCount(); ++i) p.push_back(c.GetPath(i));
            return p;
        },
        [](PolygonCollider2D& c, const std::vector<std::vector<Vector2>>& p) {
            // Sizing first drops old paths beyond the new list; SetPath alone only ever grows it.
            c.SetPathCount(static_cast<int>(std::min<size_t>(p.size(), 1024)));
            for (size_t i = 0; i < p.size() && i < 1024; ++i) c.SetPath(static_cast<int>(i), p[i]);
        });
}

}  // namespace Platform
