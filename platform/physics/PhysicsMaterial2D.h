#pragma once

namespace Platform {

/// Surface values of a collider: friction (Coulomb, mixed as sqrt(a*b)) and bounciness
/// (restitution, the larger of the two wins).
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
    bool operator==(const PhysicsMaterial2D&) const = default;
};

}  // namespace Platform
