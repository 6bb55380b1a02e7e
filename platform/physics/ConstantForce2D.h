#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace Platform {

class PhysicsWorld;

/// Adds a world force, a force in the body's axes and a torque to the Rigidbody2D on this
/// object before every step. Stops at once when its destruction is asked for.
class ConstantForce2D : public Component {
public:
    static void DescribeType(ComponentTypeBuilder<ConstantForce2D>& t);
    Vector2 force{};
    Vector2 relativeForce{};
    float torque = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Apply();
    PhysicsWorld* world_ = nullptr;
};

}  // namespace Platform
