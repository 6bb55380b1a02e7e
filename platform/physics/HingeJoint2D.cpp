/*
 * Builds a Box2D revolute joint with optional angle limits and a motor. Settings are kept in
 * degrees in the component and converted to radians on their way into Box2D, and angles read back
 * are converted the other way. Setters update a live joint directly instead of calling Rebuild,
 * and Create applies the stored values to a new one.
 */
#include "platform/physics/HingeJoint2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/JointFields.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

namespace {
// The cast holds because the base class fills joint_ from Create, which makes a revolute joint
// here.
b2RevoluteJoint* Rev(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }
}  // namespace

void HingeJoint2D::SetUseLimits(bool value) {
    useLimits_ = value;
    if (joint_) Rev(joint_)->EnableLimit(value);
}
void HingeJoint2D::SetLimits(JointAngleLimits2D l) {
    if (!Finite(l.min) || !Finite(l.max)) return Warn("non-finite hinge limits refused");
    // For example, {30, -10} is stored as {-10, 30}; Box2D requires lower <= upper.
    if (l.min > l.max) std::swap(l.min, l.max);
    limits_ = l;
    if (joint_) Rev(joint_)->SetLimits(l.min * kDegToRad, l.max * kDegToRad);
}
void HingeJoint2D::SetUseMotor(bool value) {
    useMotor_ = value;
    if (joint_) Rev(joint_)->EnableMotor(value);
}
void HingeJoint2D::SetMotor(JointMotor2D m) {
    // The speed may be negative, which turns the motor the other way; only the torque must be at
    // least zero.
    if (!Finite(m.motorSpeed) || !Finite(m.maxMotorTorque) || m.maxMotorTorque < 0)
        return Warn("bad hinge motor refused");
    motor_ = m;
    if (joint_) {
        Rev(joint_)->SetMotorSpeed(m.motorSpeed * kDegToRad);
        Rev(joint_)->SetMaxMotorTorque(m.maxMotorTorque);
    }
}
float HingeJoint2D::jointAngle() const { return joint_ ? Rev(joint_)->GetJointAngle() * kRadToDeg : 0; }
float HingeJoint2D::jointSpeed() const { return joint_ ? Rev(joint_)->GetJointSpeed() * kRadToDeg : 0; }
float HingeJoint2D::referenceAngle() const { return joint_ ? Rev(joint_)->GetReferenceAngle() * kRadToDeg : 0; }

b2Joint* HingeJoint2D::Create(b2World& w, const Frame& f) {
    b2RevoluteJointDef d;
    Init(d, f);
    d.localAnchorA = f.bodyA->GetLocalPoint(ToB2(f.anchorA));
    d.localAnchorB = f.bodyB->GetLocalPoint(ToB2(f.anchorB));
    // This angle is already in radians, unlike the limits and motor speed below.
    d.referenceAngle = f.referenceAngle;
    d.enableLimit = useLimits_;
    d.lowerAngle = limits_.min * kDegToRad;
    d.upperAngle = limits_.max * kDegToRad;
    d.enableMotor = useMotor_;
    d.motorSpeed = motor_.motorSpeed * kDegToRad;
    d.maxMotorTorque = motor_.maxMotorTorque;
    return w.CreateJoint(&d);
}

void HingeJoint2D::DescribeType(ComponentTypeBuilder<HingeJoint2D>& t) {
    DescribeJointFields(t);
    t.Property<bool>(
        "useLimits", [](const HingeJoint2D& j) { return j.useLimits(); },
        [](HingeJoint2D& j, const bool& v) { j.SetUseLimits(v); });
    t.Property<float>(
        "lowerAngle", [](const HingeJoint2D& j) { return j.limits().min; },
        [](HingeJoint2D& j, const float& v) {
            // Raises the upper limit when needed, so SetLimits does not swap the pair. With limits
            // {0, 30}, a lower angle of 50 gives {50, 50}, and a following upper angle of 80 gives
            // {50, 80}.
            j.SetLimits({v, std::max(v, j.limits().max)});
        });
    t.Property<float>(
        "upperAngle", [](const HingeJoint2D& j) { return j.limits().max; },
        [](HingeJoint2D& j, const float& v) {
            // Mirrors the lower angle's rule: with limits {0, 30}, an upper angle of -20 gives
            // {-20, -20}.
            j.SetLimits({std::min(v, j.limits().min), v});
        });
    t.Property<bool>(
        "useMotor", [](const HingeJoint2D& j) { return j.useMotor(); },
        [](HingeJoint2D& j, const bool& v) { j.SetUseMotor(v); });
    t.Property<float>(
        "motorSpeed", [](const HingeJoint2D& j) { return j.motor().motorSpeed; },
        [](HingeJoint2D& j, const float& v) {
            // Box2D's two motor values travel as one struct, so the half not being set is copied
            // from the current motor.
            j.SetMotor({v, j.motor().maxMotorTorque});
        });
    t.Property<float>(
        "maxMotorTorque", [](const HingeJoint2D& j) { return j.motor().maxMotorTorque; },
        [](HingeJoint2D& j, const float& v) {
            j.SetMotor({j.motor().motorSpeed, v});
        });
}

}  // namespace Platform
