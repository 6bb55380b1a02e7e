#pragma once
#include "platform/physics/Joint2D.h"

namespace Platform {

/// Pulls the owner's anchor toward a world target with a spring of a frequency and damping ratio,
/// up to a force (Box2D's mouse joint). Not connected to another body.
class TargetJoint2D : public Joint2D {
public:
    static void DescribeType(ComponentTypeBuilder<TargetJoint2D>& t);
    Vector2 target() const { return target_; }
    void SetTarget(Vector2 t);
    bool autoConfigureTarget() const { return autoTarget_; }
    void SetAutoConfigureTarget(bool value);
    float maxForce() const { return maxForce_; }
    void SetMaxForce(float f);
    float frequency() const { return frequency_; }
    void SetFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float r);

protected:
    b2Joint* Create(b2World& world, const Frame& f) override;

private:
    Vector2 target_{};
    bool autoTarget_ = true;
    float maxForce_ = 10000, frequency_ = 5, dampingRatio_ = 1;
};

}  // namespace Platform
