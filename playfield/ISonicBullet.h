#pragma once

namespace Platform {
class Transform;
}

namespace Tumbleworks {

/// A sonic wave any character launches right after taking it from its pool: it flies along
/// the gun's facing and shoves and hurts the body parts it meets.
class ISonicBullet {
public:
    virtual ~ISonicBullet() = default;
    /// trGun: the shooter (its facing sets the flight); excludeLayer may be ignored;
    /// isOffCollider: a wave that touches nothing.
    virtual void StartMove(Platform::Transform* trGun, int excludeLayer, float damage, float forceImpact,
                           bool isOffCollider) = 0;
};

}  // namespace Tumbleworks
