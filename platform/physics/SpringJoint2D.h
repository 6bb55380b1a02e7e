#pragma once
#include "platform/physics/Joint2D.h"

namespace Platform {

/// Spring between the anchors: rest distance, frequency (Hz) and damping ratio; the stiffness
/// follows the masses at creation (b2LinearStiffness). Frequency 0 makes it rigid.
class SpringJoint2D : public Joint2D {
public:
    static void DescribeType(ComponentTypeBuilder<SpringJoint2D>& t);
    float distance() const { return distance_; }
    void SetDistance(float d);
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool value);
    float frequency() const { return frequency_; }
    void SetFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float r);

protected:
    b2Joint* Create(b2World& world, const Frame& f) override;

private:
    float distance_ = 1, frequency_ = 1, dampingRatio_ = 0;
    bool autoDistance_ = true;
};

}  // namespace Platform
