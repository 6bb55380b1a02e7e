/*
 * Delivers contact points to callbacks, reading them from the physics world only on first use.
 * Readers call Fill first; copying fills the source, so the copy stands alone and outlives the
 * callback.
 */
#include "platform/physics/Collision2D.h"

#include "platform/physics/PhysicsWorld.h"

namespace Platform {

void Collision2D::Fill() const {
    if (!lazyWorld_) return;
    const PhysicsWorld* w = lazyWorld_;
    // Cleared before the call, so the points are read once and an access during the read cannot
    // start another.
    lazyWorld_ = nullptr;
    w->FillPoints(lazyRecord_, lazySideA_, const_cast<Collision2D&>(*this));
}

void Collision2D::Assign(const Collision2D& o) {
    o.Fill();
    collider = o.collider;
    otherCollider = o.otherCollider;
    rigidbody = o.rigidbody;
    otherRigidbody = o.otherRigidbody;
    gameObject = o.gameObject;
    transform = o.transform;
    relativeVelocity = o.relativeVelocity;
    contactId = o.contactId;
    count_ = o.count_;
    for (int i = 0; i < count_; ++i) points_[static_cast<size_t>(i)] = o.points_[static_cast<size_t>(i)];
    lazyWorld_ = nullptr;
}

int Collision2D::GetContacts(std::vector<ContactPoint2D>& out) const {
    Fill();
    out.assign(points_.begin(), points_.begin() + count_);
    return count_;
}

Vector2 Collision2D::TotalImpulse() const {
    Fill();
    Vector2 total{};
    for (int i = 0; i < count_; ++i) {
        const ContactPoint2D& p = points_[static_cast<size_t>(i)];
        // The tangent is the normal turned clockwise. Normal (0, 1) with impulses 2 and 0.5 adds
        // (0.5, 2).
        total += p.normal * p.normalImpulse + Vector2{p.normal.y, -p.normal.x} * p.tangentImpulse;
    }
    return total;
}

}  // namespace Platform
