#pragma once
#include "platform/physics/Joint2D.h"

namespace Platform {

/// Translation limits in world units along the axis.
struct JointTranslationLimits2D {
    float min = 0, max = 0;
};

/// Prismatic joint: the owner slides along an axis at an angle (degrees) in its own local space
/// (90 = local y), with optional translation limits.
class SliderJoint2D : public Joint2D {
public:
    static void DescribeType(ComponentTypeBuilder<SliderJoint2D>& t);
    float angle() const { return angle_; }
    void SetAngle(float degrees);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool value);
    JointTranslationLimits2D limits() const { return limits_; }
    void SetLimits(JointTranslationLimits2D l);
    float jointTranslation() const;
    float jointSpeed() const;

protected:
    b2Joint* Create(b2World& world, const Frame& f) override;

private:
    float angle_ = 0;
    bool useLimits_ = false;
    JointTranslationLimits2D limits_{};
};

}  // namespace Platform
