#include "platform/physics/FixedJoint2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

b2Joint* FixedJoint2D::Create(b2World& w, const Frame& f) {
    b2WeldJointDef d;
    Init(d, f);
    d.localAnchorA = f.bodyA->GetLocalPoint(ToB2(f.anchorA));
    d.localAnchorB = f.bodyB->GetLocalPoint(ToB2(f.anchorB));
    d.referenceAngle = f.referenceAngle;
    return w.CreateJoint(&d);
}

REGISTER_COMPONENT(FixedJoint2D, "FixedJoint2D") {
    t.Property<Vector2>("anchor", [](const FixedJoint2D& j) { return j.anchor(); }, [](FixedJoint2D& j, const Vector2& v) { j.SetAnchor(v); });
    t.Property<Vector2>("connectedAnchor", [](const FixedJoint2D& j) { return j.connectedAnchor(); },
                        [](FixedJoint2D& j, const Vector2& v) { j.SetConnectedAnchor(v); });
    t.Property<bool>("autoConfigureConnectedAnchor", [](const FixedJoint2D& j) { return j.autoConfigureConnectedAnchor(); },
                     [](FixedJoint2D& j, const bool& v) { j.SetAutoConfigureConnectedAnchor(v); });
    t.Property<bool>("enableCollision", [](const FixedJoint2D& j) { return j.enableCollision(); },
                     [](FixedJoint2D& j, const bool& v) { j.SetEnableCollision(v); });
    t.Property<float>("breakForce", [](const FixedJoint2D& j) { return j.breakForce(); }, [](FixedJoint2D& j, const float& v) { j.SetBreakForce(v); });
    t.Property<float>("breakTorque", [](const FixedJoint2D& j) { return j.breakTorque(); }, [](FixedJoint2D& j, const float& v) { j.SetBreakTorque(v); });
}

}  // namespace Platform
