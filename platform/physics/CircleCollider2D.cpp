#include "platform/physics/CircleCollider2D.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeBuilder.h"

namespace Platform {

void CircleCollider2D::SetRadius(float r) {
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

REGISTER_COMPONENT(CircleCollider2D, "CircleCollider2D") {
    t.Property<Vector2>("offset", [](const CircleCollider2D& c) { return c.offset(); },
                        [](CircleCollider2D& c, const Vector2& v) { c.SetOffset(v); });
    t.Property<float>("radius", [](const CircleCollider2D& c) { return c.radius(); },
                      [](CircleCollider2D& c, const float& v) { c.SetRadius(v); });
    t.Property<bool>("isTrigger", [](const CircleCollider2D& c) { return c.isTrigger(); },
                     [](CircleCollider2D& c, const bool& v) { c.SetIsTrigger(v); });
    t.Property<float>("density", [](const CircleCollider2D& c) { return c.density(); },
                      [](CircleCollider2D& c, const float& v) { c.SetDensity(v); });
}

}  // namespace Platform
