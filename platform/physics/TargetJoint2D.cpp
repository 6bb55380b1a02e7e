/*
 * Keeps the settings of a mouse joint and the live Box2D joint in step. Target and force go
 * straight into an existing joint, while frequency and damping ratio rebuild it, because Create
 * turns them into stiffness. Values set while no joint exists wait in the fields until Create
 * reads them.
 */
#include "platform/physics/TargetJoint2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/JointFields.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

namespace {
// The cast is unchecked; it holds because Create makes nothing but mouse joints.
b2MouseJoint* Mou(b2Joint* j) { return static_cast<b2MouseJoint*>(j); }
}  // namespace

void TargetJoint2D::SetTarget(Vector2 t) {
    if (!Finite(t)) return Warn("non-finite target refused");
    target_ = t;
    // An explicit target must end auto mode, or the next Create would overwrite it with the
    // anchor.
    autoTarget_ = false;
    if (joint_) Mou(joint_)->SetTarget(ToB2(t));
}
void TargetJoint2D::SetAutoConfigureTarget(bool value) { autoTarget_ = value; }
void TargetJoint2D::SetMaxForce(float v) {
    if (!Finite(v) || v < 0) return Warn("bad target force refused");
    maxForce_ = v;
    if (joint_) Mou(joint_)->SetMaxForce(v);
}
void TargetJoint2D::SetFrequency(float hz) {
    if (!Finite(hz) || hz < 0) return Warn("bad target frequency refused");
    frequency_ = hz;
    Rebuild();
}
void TargetJoint2D::SetDampingRatio(float r) {
    if (!Finite(r) || r < 0) return Warn("bad target damping refused");
    dampingRatio_ = r;
    Rebuild();
}

b2Joint* TargetJoint2D::Create(b2World& w, const Frame& f) {
    b2MouseJointDef d;
    Init(d, f);
    d.bodyA = world_->groundBody();  // the target is a world point
    d.target = ToB2(f.anchorB);      // Box2D takes the anchor from the first target
    // While auto mode is on, each creation takes the anchor's current place, so the spring starts
    // at rest.
    if (autoTarget_) target_ = f.anchorB;
    d.maxForce = maxForce_;
    b2LinearStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, d.bodyA, f.bodyB);
    b2Joint* j = w.CreateJoint(&d);
    // Set after creation so that the grip stays at the anchor: with the anchor at (0,0) and a
    // target of (3,0), the body is held at (0,0) and pulled 3 units.
    Mou(j)->SetTarget(ToB2(target_));
    return j;
}

void TargetJoint2D::DescribeType(ComponentTypeBuilder<TargetJoint2D>& t) {
    DescribeJointFields(t);
    t.Property<float>(
        "maxForce", [](const TargetJoint2D& j) { return j.maxForce(); },
        [](TargetJoint2D& j, const float& v) { j.SetMaxForce(v); });
    t.Property<float>(
        "frequency", [](const TargetJoint2D& j) { return j.frequency(); },
        [](TargetJoint2D& j, const float& v) { j.SetFrequency(v); });
    t.Property<float>(
        "dampingRatio", [](const TargetJoint2D& j) { return j.dampingRatio(); },
        [](TargetJoint2D& j, const float& v) { j.SetDampingRatio(v); });
}

}  // namespace Platform
