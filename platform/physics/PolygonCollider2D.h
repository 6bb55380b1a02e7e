#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace Platform {

/// Polygon paths in local space (each closed, simple). Convex paths of up to 8 points are one
/// Box2D shape; longer or concave paths are cut into triangles. Degenerate paths are refused.
class PolygonCollider2D : public Collider2D {
public:
    static void DescribeType(ComponentTypeBuilder<PolygonCollider2D>& t);
    int pathCount() const { return static_cast<int>(paths_.size()); }
    const std::vector<Vector2>& GetPath(int i) const { return paths_[static_cast<size_t>(i)]; }
    void SetPath(int i, std::vector<Vector2> points);
    void SetPathCount(int n);
    /// One path of n points on a circle (a quick regular polygon).
    void CreatePrimitive(int sides, Vector2 scale = {1, 1}, Vector2 offset = {});

protected:
    void BuildShapes(ShapeBuilder& out, const Matrix3& toBody) const override;

private:
    std::vector<std::vector<Vector2>> paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

}  // namespace Platform
