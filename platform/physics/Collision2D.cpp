#include "platform/physics/Collision2D.h"

#include "platform/physics/PhysicsWorld.h"

namespace Platform {

void Collision2D::Fill() const {
    if (!lazyWorld_) return;
    const PhysicsWorld* w = lazyWorld_;
    lazyWorld_ = nullptr;
    w->FillPoints(lazyRecord_, lazySideA_, const_cast<Collision2D&>(*this));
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
        total += p.normal * p.normalImpulse + Vector2{p.normal.y, -p.normal.x} * p.tangentImpulse;
    }
    return total;
}

}  // namespace Platform
