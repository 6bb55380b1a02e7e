/*
 * Builds a Box2D distance joint that acts as a spring when the frequency is above 0 and as a rigid
 * rod at 0. Create turns frequency and damping ratio into stiffness and damping for the two
 * bodies' masses, which is why their setters rebuild the joint.
 */
#include "platform/physics/SpringJoint2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/JointFields.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

void SpringJoint2D::SetDistance(float d) {
    if (!Finite(d)) return Warn("non-finite distance refused");
    distance_ = std::max(d, kMinShapeSize);
    // Otherwise the next Create would measure the anchors and overwrite the value.
    autoDistance_ = false;
    if (joint_) static_cast<b2DistanceJoint*>(joint_)->SetLength(distance_);
}
// Switching it off keeps the distance measured last, since Create stores it in distance_.
void SpringJoint2D::SetAutoConfigureDistance(bool value) {
    autoDistance_ = value;
    Rebuild();
}
void SpringJoint2D::SetFrequency(float hz) {
    if (!Finite(hz) || hz < 0) return Warn("bad spring frequency refused");
    frequency_ = hz;
    Rebuild();
}
void SpringJoint2D::SetDampingRatio(float r) {
    if (!Finite(r) || r < 0) return Warn("bad spring damping ratio refused");
    dampingRatio_ = r;
    Rebuild();
}

b2Joint* SpringJoint2D::Create(b2World& w, const Frame& f) {
    b2DistanceJointDef d;
    Init(d, f);
    d.localAnchorA = f.bodyA->GetLocalPoint(ToB2(f.anchorA));
    d.localAnchorB = f.bodyB->GetLocalPoint(ToB2(f.anchorB));
    if (autoDistance_) distance_ = std::max(Vector2::Distance(f.anchorA, f.anchorB), kMinShapeSize);
    d.length = distance_;
    if (frequency_ > 0) {
        // A wide range, so the spring alone decides the length.
        d.minLength = 0;
        d.maxLength = 100000.0f;
        // Uses the bodies' reduced mass: two of 2 kg count as 1 kg, and 1 Hz then gives a
        // stiffness of about 39.5.
        b2LinearStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, f.bodyA, f.bodyB);
    } else {
        // Equal bounds leave no play, and the damping ratio has no effect.
        d.minLength = d.maxLength = distance_;
    }
    return w.CreateJoint(&d);
}

void SpringJoint2D::DescribeType(ComponentTypeBuilder<SpringJoint2D>& t) {
    DescribeJointFields(t);
    t.Property<float>(
        "distance", [](const SpringJoint2D& j) { return j.distance(); },
        [](SpringJoint2D& j, const float& v) { j.SetDistance(v); });
    // Follows distance because SetDistance clears this flag; applied in this order, a stored true
    // survives.
    t.Property<bool>(
        "autoConfigureDistance", [](const SpringJoint2D& j) { return j.autoConfigureDistance(); },
        [](SpringJoint2D& j, const bool& v) { j.SetAutoConfigureDistance(v); });
    t.Property<float>(
        "frequency", [](const SpringJoint2D& j) { return j.frequency(); },
        [](SpringJoint2D& j, const float& v) { j.SetFrequency(v); });
    t.Property<float>(
        "dampingRatio", [](const SpringJoint2D& j) { return j.dampingRatio(); },
        [](SpringJoint2D& j, const float& v) { j.SetDampingRatio(v); });
}

}  // namespace Platform
