#pragma once
#include "platform/core/Vector2.h"
#include "platform/physics/Rigidbody2D.h"

namespace VexaFramework {

/// Pushes and member-wise placement of rigid bodies.
class RigiBody2DExtension {
public:
    /// Pushes the body away from the centre with maxForce at the centre falling linearly to 0 at
    /// the radius, plus the upward term whatever the distance. A body within 0.00001 of the
    /// centre gets the upward term only.
    static void AddExplosionForce(Platform::Rigidbody2D* body, float maxForce, float radius, Platform::Vector2 centre,
                                  Platform::Vector2 upwardTerm,
                                  Platform::ForceMode2D mode = Platform::ForceMode2D::Force);
    /// The body's position; NaN keeps a member.
    static void ChangePosition(Platform::Rigidbody2D* body, float x, float y);
};

}  // namespace VexaFramework
