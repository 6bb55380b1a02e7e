#pragma once
#include <numbers>

namespace Platform {

/// Angles are kept in degrees (as transforms show them); Box2D and the trigonometry want radians.
inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

constexpr float ToRadians(float degrees) { return degrees * kDegToRad; }
constexpr float ToDegrees(float radians) { return radians * kRadToDeg; }

}  // namespace Platform
