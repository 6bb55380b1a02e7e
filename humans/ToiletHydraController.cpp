/*
 * Registers the type and scatters aim points along the object's own up axis.
 */
#include "humans/ToiletHydraController.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace Tumbleworks {

void ToiletHydraController::DescribeType(Platform::ComponentTypeBuilder<ToiletHydraController>& t) {
    t.Base<BaseObjectController>();
}

Platform::Vector3 ToiletHydraController::GetRandomPosBody() {
    // Normalized, so the reach stays within 0.35 whatever the length of the axis.
    Platform::Vector2 up = transform()->up().Normalized();
    Platform::Vector2 p = Platform::Vector2(transform()->position()) + up * Platform::Random::Range(0.0f, kAimReach);
    return {p.x, p.y, 0};
}

}  // namespace Tumbleworks
