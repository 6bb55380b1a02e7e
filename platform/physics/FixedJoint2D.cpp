/*
 * Builds a Box2D weld joint from the frame that Joint2D::Build works out, adding no settings of
 * its own.
 */
#include "platform/physics/FixedJoint2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/JointFields.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

b2Joint* FixedJoint2D::Create(b2World& w, const Frame& f) {
    b2WeldJointDef d;
    Init(d, f);
    // The frame's anchors are world points, so they are converted with the bodies' current poses.
    d.localAnchorA = f.bodyA->GetLocalPoint(ToB2(f.anchorA));
    d.localAnchorB = f.bodyB->GetLocalPoint(ToB2(f.anchorB));
    d.referenceAngle = f.referenceAngle;
    return w.CreateJoint(&d);
}

void FixedJoint2D::DescribeType(ComponentTypeBuilder<FixedJoint2D>& t) { DescribeJointFields(t); }

}  // namespace Platform
