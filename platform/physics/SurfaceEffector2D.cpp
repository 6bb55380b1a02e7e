#include "platform/physics/SurfaceEffector2D.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

// The world counts enabled effectors so that contacts skip the surface lookup while there are none.
void SurfaceEffector2D::OnEnable() {
    world_ = &PhysicsWorld::Get();
    world_->AddEffector();
    Bind(true);
}
void SurfaceEffector2D::OnDisable() {
    if (world_) world_->RemoveEffector();
    world_ = nullptr;
    Bind(false);
}

void SurfaceEffector2D::Bind(bool on) {
    for (Collider2D* c : gameObject()->GetComponents<Collider2D>())
        if (on) c->effector_ = this;
        else if (c->effector_ == this) c->effector_ = nullptr;
}

void SurfaceEffector2D::DescribeType(ComponentTypeBuilder<SurfaceEffector2D>& t) {
    t.Field("speed", &SurfaceEffector2D::speed);
}

}  // namespace Platform
