#pragma once
#include <vector>

#include "platform/core/Ref.h"

namespace Platform {
class GameObject;
}

namespace Tumbleworks {

/// A projectile any gun, turret or character weapon launches the same way, right after taking
/// it from its pool.
class IBullet {
public:
    virtual ~IBullet() = default;
    /// damageBullet: the shooter's damage; scale: the shooter's size (guns pass |x scale|);
    /// excludeLayer: a physics layer passed through (the holder's), or -1; excludeGameobjects:
    /// objects never hit (the gun itself).
    virtual void StartMove(float damageBullet, float scale, int excludeLayer,
                           std::vector<Platform::Ref<Platform::GameObject>> excludeGameobjects) = 0;
};

}  // namespace Tumbleworks
