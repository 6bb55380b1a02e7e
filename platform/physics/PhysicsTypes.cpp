/*
 * Makes the rigid body, the colliders, the joints, the surface effector and the constant force
 * known to the component registry, each under a name spelled like its class.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/FrictionJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/RelativeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/physics/SurfaceEffector2D.h"
#include "platform/physics/TargetJoint2D.h"

namespace Platform {

void RegisterPhysicsTypes() {
    // The static flag outlives the call, so a second call returns at once and no name is
    // registered twice. It is set before the registrations, so a call made from within one of them
    // would return as well.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The template argument picks the type and the string its registered name; a new component
    // needs its header above and a line here.
    RegisterComponentType<BoxCollider2D>("BoxCollider2D");
    RegisterComponentType<CapsuleCollider2D>("CapsuleCollider2D");
    RegisterComponentType<CircleCollider2D>("CircleCollider2D");
    RegisterComponentType<ConstantForce2D>("ConstantForce2D");
    RegisterComponentType<DistanceJoint2D>("DistanceJoint2D");
    RegisterComponentType<EdgeCollider2D>("EdgeCollider2D");
    RegisterComponentType<FixedJoint2D>("FixedJoint2D");
    RegisterComponentType<FrictionJoint2D>("FrictionJoint2D");
    RegisterComponentType<HingeJoint2D>("HingeJoint2D");
    RegisterComponentType<PolygonCollider2D>("PolygonCollider2D");
    RegisterComponentType<RelativeJoint2D>("RelativeJoint2D");
    RegisterComponentType<Rigidbody2D>("Rigidbody2D");
    RegisterComponentType<SliderJoint2D>("SliderJoint2D");
    RegisterComponentType<SpringJoint2D>("SpringJoint2D");
    RegisterComponentType<SurfaceEffector2D>("SurfaceEffector2D");
    RegisterComponentType<TargetJoint2D>("TargetJoint2D");
}

}  // namespace Platform
