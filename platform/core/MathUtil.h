#pragma once
#include <numbers>

namespace Platform {

/// Angles are kept in degrees (as transforms show them); Box2D and the trigonometry want radians.
inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTwoPi = 2 * kPi;
// Rounded once from double: the floats nearest the true factors.
inline constexpr float kDegToRad = static_cast<float>(std::numbers::pi / 180.0);
inline constexpr float kRadToDeg = static_cast<float>(180.0 / std::numbers::pi);

constexpr float ToRadians(float degrees) { return degrees * kDegToRad; }
constexpr float ToDegrees(float radians) { return radians * kRadToDeg; }

}  // namespace Platform
