/*
 * Registers with the physics world while enabled; Apply then passes the configured forces and
 * torque to the body on the same object. The fields are read afresh at each call, so changes need
 * no setter.
 */
#include "platform/physics/ConstantForce2D.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace Platform {

void ConstantForce2D::OnEnable() {
    world_ = &PhysicsWorld::Get();
    world_->AddForce(this);
}

void ConstantForce2D::OnDisable() {
    if (world_) world_->RemoveForce(this);
}

void ConstantForce2D::Apply() {
    if (IsDestroying() || Doomed(gameObject())) return;
    // Looked up on each call, so a body that is added, replaced or removed later needs no notice
    // here; without one nothing is applied.
    Rigidbody2D* rb = gameObject()->GetComponent<Rigidbody2D>();
    if (!rb || !rb->body()) return;
    if (force != Vector2{}) rb->AddForce(force);
    if (relativeForce != Vector2{}) rb->AddRelativeForce(relativeForce);
    if (torque != 0) rb->AddTorque(torque);
}

void ConstantForce2D::DescribeType(ComponentTypeBuilder<ConstantForce2D>& t) {
    t.Field("force", &ConstantForce2D::force);
    t.Field("relativeForce", &ConstantForce2D::relativeForce);
    t.Field("torque", &ConstantForce2D::torque);
}

}  // namespace Platform
