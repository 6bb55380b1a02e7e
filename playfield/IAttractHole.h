#pragma once
#include <vector>

namespace Platform {
class Rigidbody2D;
}

namespace Tumbleworks {

/// A hole that pulls bodies near it. A caster hands it the bodies it must spare (its own
/// parts) before starting it; a flying hole then moves along its right axis and returns to its
/// pool on arrival (a resting hole ignores StartMove).
class IAttractHole {
public:
    virtual ~IAttractHole() = default;
    virtual void SetIgnoreAttractObjects(const std::vector<Platform::Rigidbody2D*>& bodies) = 0;
    virtual void StartMove() = 0;
};

}  // namespace Tumbleworks
