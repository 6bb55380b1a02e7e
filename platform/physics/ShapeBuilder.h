#pragma once
// Internal to platform/physics: validated Box2D shapes of one collider, in the body's frame.
#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Matrix3.h"
#include "platform/core/Vector2.h"

namespace Platform {

/// Collects shapes after checking everything Box2D asserts on: finite numbers, sizes above the
/// floor, 3..8 vertices of a convex polygon with area, chain points apart. Bad input is
/// clamped or refused; the first problem is kept in problem() for the collider's log line.
class ShapeBuilder {
public:
    void Reset();
    /// Box of local centre and size turned by a local angle, mapped through m.
    void Box(const Matrix3& m, Vector2 center, Vector2 size, float angleDeg = 0);
    /// Circle of local centre and radius; the radius scales with the larger axis of m.
    void Circle(const Matrix3& m, Vector2 center, float radius);
    /// Circle whose radius scales along one local axis of m.
    void CircleAlong(const Matrix3& m, Vector2 center, float radius, Vector2 axis);
    /// Any simple polygon in local space: convex ones of up to 8 points stay whole, others are
    /// split into triangles.
    void Polygon(const Matrix3& m, const std::vector<Vector2>& points);
    /// Open chain of at least two points (or a loop).
    void Chain(const Matrix3& m, const std::vector<Vector2>& points, bool loop = false);

    const std::vector<std::unique_ptr<b2Shape>>& shapes() const { return shapes_; }
    const std::string& problem() const { return problem_; }

    /// Convex polygon in the body frame; false when Box2D would refuse it.
    bool AddConvex(std::vector<b2Vec2> pts);

private:
    void Problem(const std::string& p) {
        if (problem_.empty()) problem_ = p;
    }
    std::vector<std::unique_ptr<b2Shape>> shapes_;
    std::string problem_;
};

}  // namespace Platform
