/*
 * Stores a box size and passes it to the shape builder when the base class rebuilds the collider.
 * The setter only queues that rebuild, so the fixtures keep the old size until the next sync.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/physics/ColliderFields.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeBuilder.h"

namespace Platform {

void BoxCollider2D::SetSize(Vector2 s) {
    if (!Finite(s)) {
        Warn("non-finite size refused");
        return;
    }
    size_ = s;
    MarkShapeDirty();
}

// The size goes out as stored, so size() may report a value below the floor that the built shape
// has.
void BoxCollider2D::BuildShapes(ShapeBuilder& out, const Matrix3& toBody) const { out.Box(toBody, offset(), size_); }

void BoxCollider2D::DescribeType(ComponentTypeBuilder<BoxCollider2D>& t) {
    DescribeColliderFields(t);
    t.Property<Vector2>(
        "size", [](const BoxCollider2D& c) { return c.size(); },
        [](BoxCollider2D& c, const Vector2& v) { c.SetSize(v); });
}

}  // namespace Platform
