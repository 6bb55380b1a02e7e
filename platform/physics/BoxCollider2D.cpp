#include "platform/physics/BoxCollider2D.h"

#include "platform/core/ComponentRegistry.h"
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

void BoxCollider2D::BuildShapes(ShapeBuilder& out, const Matrix3& toBody) const { out.Box(toBody, offset(), size_); }

REGISTER_COMPONENT(BoxCollider2D, "BoxCollider2D") {
    t.Property<Vector2>("offset", [](const BoxCollider2D& c) { return c.offset(); },
                        [](BoxCollider2D& c, const Vector2& v) { c.SetOffset(v); });
    t.Property<Vector2>("size", [](const BoxCollider2D& c) { return c.size(); },
                        [](BoxCollider2D& c, const Vector2& v) { c.SetSize(v); });
    t.Property<bool>("isTrigger", [](const BoxCollider2D& c) { return c.isTrigger(); },
                     [](BoxCollider2D& c, const bool& v) { c.SetIsTrigger(v); });
    t.Property<float>("density", [](const BoxCollider2D& c) { return c.density(); },
                      [](BoxCollider2D& c, const float& v) { c.SetDensity(v); });
}

}  // namespace Platform
