/*
 * Turns one capsule size into up to three shapes in the body's frame: a box for the straight part
 * and a circle for each cap. The setter stores the size and queues a rebuild; the direction is not
 * stored but follows from the size.
 */
#include "platform/physics/CapsuleCollider2D.h"

#include <algorithm>

#include "platform/physics/ColliderFields.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeBuilder.h"

namespace Platform {

void CapsuleCollider2D::SetSize(Vector2 s) {
    if (!Finite(s)) {
        Warn("non-finite size refused");
        return;
    }
    size_ = s;
    MarkShapeDirty();
}

void CapsuleCollider2D::BuildShapes(ShapeBuilder& out, const Matrix3& toBody) const {
    if (size_.x < kMinShapeSize || size_.y < kMinShapeSize) Warn("capsule size below the floor, clamped");
    Vector2 s{std::max(size_.x, kMinShapeSize), std::max(size_.y, kMinShapeSize)};
    bool horizontal = direction() == CapsuleDirection2D::Horizontal;
    // Size (0.5, 1) gives r = 0.25 and half = 0.25: a 0.5 by 0.5 box with circles centred 0.25
    // above and below the offset.
    float r = std::min(s.x, s.y) * 0.5f;
    float half = (std::max(s.x, s.y) - 2 * r) * 0.5f;  // half length of the straight part
    Vector2 along = horizontal ? Vector2{1, 0} : Vector2{0, 1};
    Vector2 across = horizontal ? Vector2{0, 1} : Vector2{1, 0};
    // A straight part shorter than the floor gets no box; the circles are then so close together
    // that they nearly cover it.
    if (half * 2 >= kMinShapeSize)
        out.Box(toBody, offset(), horizontal ? Vector2{half * 2, r * 2} : Vector2{r * 2, half * 2});
    out.CircleAlong(toBody, offset() + along * half, r, across);
    // With equal sides half is 0 and both caps would coincide, so one circle is enough.
    if (half > 0) out.CircleAlong(toBody, offset() - along * half, r, across);
}

void CapsuleCollider2D::DescribeType(ComponentTypeBuilder<CapsuleCollider2D>& t) {
    DescribeColliderFields(t);
    t.Property<Vector2>(
        "size", [](const CapsuleCollider2D& c) { return c.size(); },
        [](CapsuleCollider2D& c, const Vector2& v) { c.SetSize(v); });
}

}  // namespace Platform
