/*
 * Builds a Box2D friction joint and keeps its two limits. The setters store a value and pass it to
 * a live joint, while Create reads the stored values whenever the base class builds the joint
 * again.
 */
#include "platform/physics/FrictionJoint2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/JointFields.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

void FrictionJoint2D::SetMaxForce(float v) {
    // Zero is accepted; a refused value leaves both the stored limit and the live joint unchanged.
    if (!Finite(v) || v < 0) return Warn("bad friction force refused");
    maxForce_ = v;
    // Box2D can change this limit in place, so no Rebuild is needed.
    if (joint_) static_cast<b2FrictionJoint*>(joint_)->SetMaxForce(v);
}
void FrictionJoint2D::SetMaxTorque(float v) {
    if (!Finite(v) || v < 0) return Warn("bad friction torque refused");
    maxTorque_ = v;
    if (joint_) static_cast<b2FrictionJoint*>(joint_)->SetMaxTorque(v);
}

b2Joint* FrictionJoint2D::Create(b2World& w, const Frame& f) {
    b2FrictionJointDef d;
    Init(d, f);
    d.localAnchorA = f.bodyA->GetLocalPoint(ToB2(f.anchorA));
    d.localAnchorB = f.bodyB->GetLocalPoint(ToB2(f.anchorB));
    d.maxForce = maxForce_;
    d.maxTorque = maxTorque_;
    return w.CreateJoint(&d);
}

void FrictionJoint2D::DescribeType(ComponentTypeBuilder<FrictionJoint2D>& t) {
    DescribeJointFields(t);
    t.Property<float>(
        "maxForce", [](const FrictionJoint2D& j) { return j.maxForce(); },
        [](FrictionJoint2D& j, const float& v) { j.SetMaxForce(v); });
    t.Property<float>(
        "maxTorque", [](const FrictionJoint2D& j) { return j.maxTorque(); },
        [](FrictionJoint2D& j, const float& v) { j.SetMaxTorque(v); });
}

}  // namespace Platform
