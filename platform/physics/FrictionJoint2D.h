#pragma once
#include "platform/physics/Joint2D.h"

namespace Platform {

/// Drags the owner against the connected body (or the world) up to a force and a torque.
class FrictionJoint2D : public Joint2D {
public:
    static void DescribeType(ComponentTypeBuilder<FrictionJoint2D>& t);
    float maxForce() const { return maxForce_; }
    void SetMaxForce(float f);
    float maxTorque() const { return maxTorque_; }
    void SetMaxTorque(float t);

protected:
    b2Joint* Create(b2World& world, const Frame& f) override;

private:
    float maxForce_ = 1, maxTorque_ = 1;
};

}  // namespace Platform
