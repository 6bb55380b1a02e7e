/*
 * Holds two anchor points at a fixed distance, or within a maximum one. Create turns the settings
 * into a Box2D joint, and changing either flag rebuilds it. The distance is either given or
 * measured from the anchors, and both ways keep it at or above kMinShapeSize.
 */
#include "platform/physics/DistanceJoint2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/JointFields.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

void DistanceJoint2D::SetDistance(float d) {
    if (!Finite(d)) return Warn("non-finite distance refused");
    distance_ = std::max(d, kMinShapeSize);
    // A given distance ends automatic measuring; otherwise the next Create would overwrite it.
    autoDistance_ = false;
    if (joint_) {
        auto* j = static_cast<b2DistanceJoint*>(joint_);
        j->SetLength(distance_);
        j->SetMaxLength(distance_);
        j->SetMinLength(maxOnly_ ? 0.0f : distance_);
    }
}
void DistanceJoint2D::SetAutoConfigureDistance(bool value) {
    autoDistance_ = value;
    Rebuild();
}
void DistanceJoint2D::SetMaxDistanceOnly(bool value) {
    maxOnly_ = value;
    Rebuild();
}

b2Joint* DistanceJoint2D::Create(b2World& w, const Frame& f) {
    b2DistanceJointDef d;
    Init(d, f);
    // The frame's anchors are world points, while Box2D wants each one in its own body's local
    // space.
    d.localAnchorA = f.bodyA->GetLocalPoint(ToB2(f.anchorA));
    d.localAnchorB = f.bodyB->GetLocalPoint(ToB2(f.anchorB));
    // Measured at each creation while automatic, and stored, so distance() returns the measured
    // length: anchors 3 apart in x and 4 in y give 5.
    if (autoDistance_) distance_ = std::max(Vector2::Distance(f.anchorA, f.anchorB), kMinShapeSize);
    d.length = distance_;
    d.maxLength = distance_;
    // With distance 2, maximum-only allows lengths from 0 to 2, like a rope; otherwise both limits
    // are 2, like a rod.
    d.minLength = maxOnly_ ? 0.0f : distance_;
    // Zero stiffness means no spring, so only the length limits act.
    d.stiffness = 0;
    d.damping = 0;
    return w.CreateJoint(&d);
}

void DistanceJoint2D::DescribeType(ComponentTypeBuilder<DistanceJoint2D>& t) {
    DescribeJointFields(t);
    // Applying the distance switches automatic measuring off, so a stored true flag survives only
    // when applied after it, as in the order here.
    t.Property<float>(
        "distance", [](const DistanceJoint2D& j) { return j.distance(); },
        [](DistanceJoint2D& j, const float& v) { j.SetDistance(v); });
    t.Property<bool>(
        "autoConfigureDistance", [](const DistanceJoint2D& j) { return j.autoConfigureDistance(); },
        [](DistanceJoint2D& j, const bool& v) { j.SetAutoConfigureDistance(v); });
    t.Property<bool>(
        "maxDistanceOnly", [](const DistanceJoint2D& j) { return j.maxDistanceOnly(); },
        [](DistanceJoint2D& j, const bool& v) { j.SetMaxDistanceOnly(v); });
}

}  // namespace Platform
