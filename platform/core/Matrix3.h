/*
 * Builds, chains and inverts 2D affine transforms held as six floats, the bottom row being
 * implied. In a product the right-hand matrix applies first, so a world matrix is parent * local.
 */
#pragma once
#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/core/Vector2.h"

namespace Platform {

/// 2D affine matrix [a c tx; b d ty; 0 0 1].
struct Matrix3 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix3 TRS(Vector2 t, float degrees, Vector2 s) {
        float r = ToRadians(degrees);
        float cs = std::cos(r), sn = std::sin(r);
        // Scale acts before rotation: 90 degrees with scale (2, 1) takes the point (1, 0) to about
        // (0, 2), then adds t.
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    Matrix3 operator*(const Matrix3& m) const {
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    Vector2 MultiplyPoint(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 MultiplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    Matrix3 Inverse() const {
        float det = Determinant();
        // Answers the identity when there is no usable inverse, so a caller that must know tests
        // Determinant first.
        if (std::fabs(det) < 1e-12f) return {};
        float id = 1.0f / det;
        Matrix3 r{d * id, -b * id, -c * id, a * id, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
};

}  // namespace Platform
