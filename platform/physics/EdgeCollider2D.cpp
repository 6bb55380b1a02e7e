/*
 * Holds the points of an open edge chain and passes them, with the collider's offset applied, to
 * the ShapeBuilder whenever the shapes are built.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/physics/ColliderFields.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeBuilder.h"

namespace Platform {

void EdgeCollider2D::SetPoints(std::vector<Vector2> p) {
    if (p.size() > 65536) {
        // The previous points stay in place; exactly 65536 points still pass.
        Warn("edge chain with too many points refused");
        return;
    }
    points_ = std::move(p);
    MarkShapeDirty();
}

void EdgeCollider2D::BuildShapes(ShapeBuilder& out, const Matrix3& toBody) const {
    // The offset acts before toBody, so it is measured in the collider's own space.
    out.Chain(toBody * Matrix3::TRS(offset(), 0, {1, 1}), points_);
}

void EdgeCollider2D::DescribeType(ComponentTypeBuilder<EdgeCollider2D>& t) {
    DescribeColliderFields(t);
    t.Property<std::vector<Vector2>>(
        "points", [](const EdgeCollider2D& c) { return c.points(); },
        [](EdgeCollider2D& c, const std::vector<Vector2>& v) { c.SetPoints(v); });
}

}  // namespace Platform
