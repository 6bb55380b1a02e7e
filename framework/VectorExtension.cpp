/*
 * Works on vectors passed by value, so the caller's own stays untouched; replacing members is left
 * to TransformExtension::Keep, one call per axis.
 */
#include "framework/VectorExtension.h"

#include "framework/TransformExtension.h"

namespace VexaFramework {

using K = TransformExtension;

Platform::Vector2 VectorExtension::ChangeMember(Platform::Vector2 v, float x, float y) {
    return {K::Keep(v.x, x), K::Keep(v.y, y)};
}

Platform::Vector3 VectorExtension::ChangeMember(Platform::Vector3 v, float x, float y, float z) {
    return {K::Keep(v.x, x), K::Keep(v.y, y), K::Keep(v.z, z)};
}

Platform::Vector2 VectorExtension::ClaimMinMagnitude(Platform::Vector2 v, float m) {
    float len = v.Magnitude();
    // With m zero or negative, even the zero vector returns here.
    if (len >= m) return v;
    // (3, 4) with m = 10 has length 5, so it doubles to (6, 8); the guard keeps m / len from
    // dividing by zero.
    return len > 1e-5f ? v * (m / len) : Platform::Vector2{};
}

Platform::Vector3 VectorExtension::ClaimMinMagnitude(Platform::Vector3 v, float m) {
    float len = v.Magnitude();
    if (len >= m) return v;
    // A NaN length fails both comparisons and so also gives the zero vector.
    return len > 1e-5f ? v * (m / len) : Platform::Vector3{};
}

}  // namespace VexaFramework
