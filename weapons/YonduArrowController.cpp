/*
 * Lays out the points of a strike flight: jittered points every half unit along the way, then the
 * target point, then one step of dir beyond it.
 */
#include "weapons/YonduArrowController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"

using namespace Platform;

namespace Tumbleworks {

void YonduArrowController::DescribeType(
    ComponentTypeBuilder<YonduArrowController>& t) {  // The shared base is abstract, so it is not registered.
    t.Base<BaseObjectController>();
}

std::vector<Vector2> YonduArrowController::StrikePath(Vector2 p, Vector2 dir, Vector2 perp, float d, Vector2 b) {
    // With d = 3 the trunc gives 5, so n is 7: five wavy points at 0.5 to 2.5 along dir, plus the
    // two end points. The max keeps n at 2 for very short distances.
    const int n = std::max(2, static_cast<int>(std::trunc(2 * (d - 0.5f))) + 2);
    std::vector<Vector2> points;
    points.reserve(static_cast<size_t>(n));
    for (int k = 1; k <= n - 2; ++k)
        points.push_back(p + dir * (kStep * static_cast<float>(k)) + perp * Random::Range(-kWave, kWave));
    points.push_back(b);
    points.push_back(b + dir);
    return points;
}

}  // namespace Tumbleworks
