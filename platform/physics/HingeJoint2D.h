#pragma once
#include "platform/physics/Joint2D.h"

namespace Platform {

/// Angle limits in degrees.
struct JointAngleLimits2D {
    float min = 0, max = 0;
};
/// Motor speed in degrees per second, torque in N m.
struct JointMotor2D {
    float motorSpeed = 0, maxMotorTorque = 10000;
};

/// Revolute joint at the anchor. The joint angle is the owner's angle relative to the connected
/// body minus the reference angle, in degrees; limits and motor are in degrees.
class HingeJoint2D : public Joint2D {
public:
    static void DescribeType(ComponentTypeBuilder<HingeJoint2D>& t);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool value);
    JointAngleLimits2D limits() const { return limits_; }
    /// Applied at once to a live joint; min above max is swapped.
    void SetLimits(JointAngleLimits2D l);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool value);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D m);
    float jointAngle() const;
    float jointSpeed() const;
    float referenceAngle() const;

protected:
    b2Joint* Create(b2World& world, const Frame& f) override;

private:
    bool useLimits_ = false, useMotor_ = false;
    JointAngleLimits2D limits_{};
    JointMotor2D motor_{};
};

}  // namespace Platform
