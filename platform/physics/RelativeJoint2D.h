#pragma once
#include "platform/physics/Joint2D.h"

namespace Platform {

/// Keeps the owner at a linear offset (in the connected body's frame) and an angular offset
/// (degrees) from the connected body, up to a force and a torque (Box2D's motor joint).
class RelativeJoint2D : public Joint2D {
public:
    static void DescribeType(ComponentTypeBuilder<RelativeJoint2D>& t);
    Vector2 linearOffset() const { return linearOffset_; }
    void SetLinearOffset(Vector2 o);
    float angularOffset() const { return angularOffset_; }
    void SetAngularOffset(float degrees);
    bool autoConfigureOffset() const { return autoOffset_; }
    void SetAutoConfigureOffset(bool value);
    float correctionScale() const { return correction_; }
    void SetCorrectionScale(float s);
    float maxForce() const { return maxForce_; }
    void SetMaxForce(float f);
    float maxTorque() const { return maxTorque_; }
    void SetMaxTorque(float t);

protected:
    b2Joint* Create(b2World& world, const Frame& f) override;

private:
    Vector2 linearOffset_{};
    float angularOffset_ = 0, correction_ = 0.3f, maxForce_ = 10000, maxTorque_ = 10000;
    bool autoOffset_ = true;
};

}  // namespace Platform
