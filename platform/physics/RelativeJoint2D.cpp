/*
 * Holds two bodies at a linear and angular offset through a Box2D motor joint. Each value setter
 * rejects non-finite input, stores the value and passes it to the live joint if there is one.
 * Create applies the stored values again, so settings survive a rebuild. Angles are kept in
 * degrees and converted to radians for Box2D.
 */
#include "platform/physics/RelativeJoint2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/JointFields.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

namespace {
// Unchecked downcast; it relies on Create making nothing but motor joints.
b2MotorJoint* Mot(b2Joint* j) { return static_cast<b2MotorJoint*>(j); }
}  // namespace

void RelativeJoint2D::SetLinearOffset(Vector2 o) {
    if (!Finite(o)) return Warn("non-finite offset refused");
    linearOffset_ = o;
    // Without this, the next Create would replace the explicit offset with a measured one.
    autoOffset_ = false;
    if (joint_) Mot(joint_)->SetLinearOffset(ToB2(o));
}
void RelativeJoint2D::SetAngularOffset(float degrees) {
    if (!Finite(degrees)) return Warn("non-finite offset refused");
    angularOffset_ = degrees;
    autoOffset_ = false;
    if (joint_) Mot(joint_)->SetAngularOffset(degrees * kDegToRad);
}
void RelativeJoint2D::SetAutoConfigureOffset(bool value) {
    autoOffset_ = value;
    // Offsets are measured only in Create, so the joint has to be made anew. Switching the flag
    // off keeps the last stored offset as a fixed target.
    Rebuild();
}
void RelativeJoint2D::SetCorrectionScale(float s) {
    if (!Finite(s)) return Warn("non-finite correction refused");
    // Box2D asserts that the factor lies in 0 to 1, so 1.5 is stored as 1.
    correction_ = std::clamp(s, 0.0f, 1.0f);
    if (joint_) Mot(joint_)->SetCorrectionFactor(correction_);
}
void RelativeJoint2D::SetMaxForce(float v) {
    if (!Finite(v) || v < 0) return Warn("bad relative force refused");
    maxForce_ = v;
    if (joint_) Mot(joint_)->SetMaxForce(v);
}
void RelativeJoint2D::SetMaxTorque(float v) {
    if (!Finite(v) || v < 0) return Warn("bad relative torque refused");
    maxTorque_ = v;
    if (joint_) Mot(joint_)->SetMaxTorque(v);
}

b2Joint* RelativeJoint2D::Create(b2World& w, const Frame& f) {
    b2MotorJointDef d;
    Init(d, f);
    if (autoOffset_) {
        // Measures B's position in A's frame and the angle between them: A unrotated at (1, 0) and
        // B at (3, 0) turned by 90 degrees give (2, 0) and 90. Storing the result lets the shared
        // assignments below serve both modes.
        d.Initialize(f.bodyA, f.bodyB);
        linearOffset_ = ToV(d.linearOffset);
        angularOffset_ = d.angularOffset * kRadToDeg;
    }
    d.linearOffset = ToB2(linearOffset_);
    d.angularOffset = angularOffset_ * kDegToRad;
    d.maxForce = maxForce_;
    d.maxTorque = maxTorque_;
    d.correctionFactor = correction_;
    return w.CreateJoint(&d);
}

void RelativeJoint2D::DescribeType(ComponentTypeBuilder<RelativeJoint2D>& t) {
    DescribeJointFields(t);
    t.Property<bool>(
        "autoConfigureOffset", [](const RelativeJoint2D& j) { return j.autoConfigureOffset(); },
        [](RelativeJoint2D& j, const bool& v) { j.SetAutoConfigureOffset(v); });
    t.Property<float>(
        "correctionScale", [](const RelativeJoint2D& j) { return j.correctionScale(); },
        [](RelativeJoint2D& j, const float& v) { j.SetCorrectionScale(v); });
    t.Property<float>(
        "maxForce", [](const RelativeJoint2D& j) { return j.maxForce(); },
        [](RelativeJoint2D& j, const float& v) { j.SetMaxForce(v); });
    t.Property<float>(
        "maxTorque", [](const RelativeJoint2D& j) { return j.maxTorque(); },
        [](RelativeJoint2D& j, const float& v) { j.SetMaxTorque(v); });
}

}  // namespace Platform
