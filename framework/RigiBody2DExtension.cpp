/*
 * Computes a distance-based push or a partly changed position and hands it to the physics body;
 * null bodies are ignored.
 */
#include "framework/RigiBody2DExtension.h"

#include <algorithm>
#include <cmath>

#include "framework/TransformExtension.h"

namespace VexaFramework {

void RigiBody2DExtension::AddExplosionForce(Platform::Rigidbody2D* body, float maxForce, float radius,
                                            Platform::Vector2 centre, Platform::Vector2 upwardTerm,
                                            Platform::ForceMode2D mode) {
    if (!body) return;
    Platform::Vector2 d = body->position() - centre;
    float dist = d.Magnitude();
    // Guards the division: at distance 0 it would give NaN.
    Platform::Vector2 direction = dist > 1e-5f ? d / dist : Platform::Vector2{};
    // A radius of 0 or less reaches nothing beyond the centre.
    float falloff = radius > 0 ? 1.0f - std::clamp(dist / radius, 0.0f, 1.0f) : 0.0f;
    // With maxForce 10 and radius 4, a body 1 away has falloff 0.75 and gets 7.5 outward, plus
    // upwardTerm.
    Platform::Vector2 force = upwardTerm + direction * (maxForce * falloff);
    // A NaN or infinite component drops the whole push, so it never reaches the body.
    if (std::isfinite(force.x) && std::isfinite(force.y)) body->AddForce(force, mode);
}

void RigiBody2DExtension::ChangePosition(Platform::Rigidbody2D* body, float x, float y) {
    if (!body) return;
    Platform::Vector2 p = body->position();
    body->SetPosition({TransformExtension::Keep(p.x, x), TransformExtension::Keep(p.y, y)});
}

}  // namespace VexaFramework
