#pragma once
#include "platform/core/Component.h"

namespace Platform {

class PhysicsWorld;

/// Conveyor surface: contacts with the colliders on this object get a tangent speed (units/s).
/// Positive speed carries objects on top of a surface toward +x of the contact tangent
/// (normal.y, -normal.x) with the normal pointing out of this surface.
class SurfaceEffector2D : public Component {
public:
    static void DescribeType(ComponentTypeBuilder<SurfaceEffector2D>& t);
    float speed = 1;

    void OnEnable() override;
    void OnDisable() override;
    float ActiveSpeed() const { return isActiveAndEnabled() ? speed : 0.0f; }

private:
    void Bind(bool on);
    PhysicsWorld* world_ = nullptr;
};

}  // namespace Platform
