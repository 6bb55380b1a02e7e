#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace Platform {

/// Open chain of line segments in local space (ground of maps); two-sided, no area.
class EdgeCollider2D : public Collider2D {
public:
    static void DescribeType(ComponentTypeBuilder<EdgeCollider2D>& t);
    const std::vector<Vector2>& points() const { return points_; }
    /// At least two points apart; closer neighbours are merged, fewer are refused.
    void SetPoints(std::vector<Vector2> p);

protected:
    void BuildShapes(ShapeBuilder& out, const Matrix3& toBody) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace Platform
