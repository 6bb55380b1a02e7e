/*
 * Stores a radius and emits a single circle at the offset when the base class rebuilds the
 * collider. Changing the radius only queues the rebuild, so bursts of changes before a sync cost
 * one build.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/physics/ColliderFields.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeBuilder.h"

namespace Platform {

void CircleCollider2D::SetRadius(float r) {
    // A refused value leaves the old radius and the built shape untouched.
    if (!Finite(r)) {
        Warn("non-finite radius refused");
        return;
    }
    radius_ = r;
    MarkShapeDirty();
}

void CircleCollider2D::BuildShapes(ShapeBuilder& out, const Matrix3& toBody) const {
    out.Circle(toBody, offset(), radius_);
}

void CircleCollider2D::DescribeType(ComponentTypeBuilder<CircleCollider2D>& t) {
    DescribeColliderFields(t);
    t.Property<float>(
        "radius", [](const CircleCollider2D& c) { return c.radius(); },
        [](CircleCollider2D& c, const float& v) { c.SetRadius(v); });
}

}  // namespace Platform
