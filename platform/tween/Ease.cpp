/*
 * Turns linear progress into eased progress by closed formulas that, up to rounding, give 0 at 0
 * and 1 at 1.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Platform {

float ApplyEase(Ease ease, float t) {
    constexpr float halfPi = std::numbers::pi_v<float> / 2;
    constexpr float back = 1.70158f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * halfPi);
        case Ease::OutSine:
            return std::sin(t * halfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::OutBack: {
            float u = t - 1;
            // At t = 0.5, u is -0.5 and the result 0.25 * 0.35079 + 1, about 1.088.
            return u * u * ((back + 1) * u + back) + 1;
        }
    }
    return t;
}

}  // namespace Platform
