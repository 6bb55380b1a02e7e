/*
 * The bool test, object() and equality all read the collider through Get, so they agree on when a
 * hit counts as empty.
 */
#include "playfield/CastHit.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

using namespace Platform;

namespace Tumbleworks {

CastHit::CastHit(const RaycastHit2D& hit)
    : collider(hit.collider), point(hit.point), normal(hit.normal), distance(hit.distance) {}

Collider2D* CastHit::Get() const {
    Collider2D* c = collider.Get();
    return c && !c->IsDestroying() && !c->gameObject()->IsDestroying() ? c : nullptr;
}

bool CastHit::operator==(const CastHit& o) const {
    // A hit that lost its collider keeps its point, normal and distance, so it equals a default
    // hit only if those are zero too.
    return Get() == o.Get() && point == o.point && normal == o.normal && distance == o.distance;
}

GameObject* CastHit::ObjectOf(const Collider2D* collider) {
    if (!collider) return nullptr;
    if (Rigidbody2D* body = collider->attachedRigidbody()) return body->gameObject();
    return collider->gameObject();
}

}  // namespace Tumbleworks
