#pragma once
#include "platform/core/Vector2.h"

namespace Platform {

class Collider2D;
class Rigidbody2D;
class Transform;

/// One hit of a ray, shape cast or point test. Empty (false) when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the collider's attached body, null for static colliders
    Transform* transform = nullptr;    // the collider's object
    Vector2 point{};                   // world point of the hit
    Vector2 normal{};                  // surface normal at the hit, pointing back along the query
    Vector2 centroid{};                // centre of the cast shape at the hit (the point for rays)
    float distance = 0;                // distance travelled along the query
    float fraction = 0;                // distance / query length (0 for a start inside)
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace Platform
