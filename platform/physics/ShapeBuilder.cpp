/*
 * Turns a collider's local geometry into Box2D shapes, mapping it through a matrix into the body's
 * frame. Boxes and polygons end in AddConvex, which takes the hull and splits what has too many
 * vertices; circles and chains are stored directly. Sizes below the floor are clamped and unusable
 * input adds no shape, with a note in problem_ either way. Shapes and the first problem pile up
 * until Reset, so it has to run between two builds.
 */
#include "platform/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"

namespace Platform {

namespace {
// Twice the signed area of triangle o, a, b, positive for a left turn: (0,0), (1,0), (0,1) gives
// 1.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Andrew's monotone chain; drops collinear and welded points like Box2D does.
std::vector<b2Vec2> Hull(std::vector<b2Vec2> p) {
    // The distance at which b2PolygonShape::Set merges points. Welding here first keeps Set from
    // ending up with fewer vertices than were checked.
    const float weld = 0.5f * b2_linearSlop;
    std::sort(p.begin(), p.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<b2Vec2> u;
    for (b2Vec2 v : p)
        if (std::none_of(u.begin(), u.end(), [&](b2Vec2 w) { return b2DistanceSquared(v, w) < weld * weld; }))
            u.push_back(v);
    // An empty result is what AddConvex reports as degenerate.
    if (u.size() < 3) return {};
    std::vector<b2Vec2> h(2 * u.size());
    size_t k = 0;
    // Left to right along the lower side. A middle point that makes no left turn is dropped: for
    // (0,0), (1,0), (2,0) the cross product is 0 and (1,0) goes.
    for (size_t i = 0; i < u.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], u[i]) <= 1e-7f) --k;
        h[k++] = u[i];
    }
    // Back along the upper side; t keeps this pass from popping the finished lower side.
    for (size_t i = u.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], u[i - 1]) <= 1e-7f) --k;
        h[k++] = u[i - 1];
    }
    // The last point repeats the first. What remains runs counter-clockwise.
    h.resize(k > 0 ? k - 1 : 0);
    return h;
}

// Shoelace formula, positive for counter-clockwise points. Polygon needs the sign, AddConvex the
// size.
float Area(const std::vector<b2Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += b2Cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * a;
}

bool AllFinite(const std::vector<Vector2>& pts) {
    return std::all_of(pts.begin(), pts.end(), [](Vector2 v) { return Finite(v); });
}

// Axis vector of at least half the floor, so that scale 0 still gives a valid shape.
b2Vec2 Floored(b2Vec2 v, b2Vec2 fallback, bool& clamped) {
    float len = v.Length();
    if (len >= 0.5f * kMinShapeSize && std::isfinite(len)) return v;
    clamped = true;
    // A short vector keeps its direction as long as it has a usable one; a zero or non-finite one
    // takes the fallback.
    b2Vec2 dir = len > 1e-9f && std::isfinite(len) ? b2Vec2(v.x / len, v.y / len) : fallback;
    return 0.5f * kMinShapeSize * dir;
}
}  // namespace

void ShapeBuilder::Reset() {
    shapes_.clear();
    problem_.clear();
}

// The order of the points doesn't matter, but a dent would be filled by the hull, so concave
// outlines must be cut up beforehand.
bool ShapeBuilder::AddConvex(std::vector<b2Vec2> pts) {
    for (b2Vec2 v : pts)
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
            Problem("non-finite vertex");
            return false;
        }
    std::vector<b2Vec2> h = Hull(std::move(pts));
    // A box with both sides at the floor has an area of kMinShapeSize squared, four times this
    // limit, so clamped boxes pass.
    if (h.size() < 3 || std::fabs(Area(h)) < kMinShapeSize * kMinShapeSize * 0.25f) {
        Problem("degenerate polygon");
        return false;
    }
    if (h.size() > b2_maxPolygonVertices) {
        // Fan of pieces sharing the first vertex.
        for (size_t s = 1; s + 1 < h.size(); s += b2_maxPolygonVertices - 2) {
            // With 12 vertices and a limit of 8, the pieces are 0 to 7 and then 0 with 7 to 11.
            // They share the edge from 0 to 7, which leaves no gap. No piece exceeds the limit, so
            // the recursion goes one level deep.
            std::vector<b2Vec2> piece{h[0]};
            for (size_t i = s; i < h.size() && piece.size() < b2_maxPolygonVertices; ++i) piece.push_back(h[i]);
            AddConvex(piece);
        }
        return true;
    }
    auto poly = std::make_unique<b2PolygonShape>();
    poly->Set(h.data(), static_cast<int32>(h.size()));
    shapes_.push_back(std::move(poly));
    return true;
}

void ShapeBuilder::Box(const Matrix3& m, Vector2 center, Vector2 size, float angleDeg) {
    if (!Finite(center) || !Finite(size) || !Finite(angleDeg)) {
        Problem("non-finite box");
        return;
    }
    if (size.x < kMinShapeSize || size.y < kMinShapeSize) Problem("box size below the floor, clamped");
    float hx = std::max(size.x, kMinShapeSize) * 0.5f, hy = std::max(size.y, kMinShapeSize) * 0.5f;
    float r = angleDeg * kDegToRad, c = std::cos(r), s = std::sin(r);
    // The half axes go through m as vectors, so its rotation, scale and shear all reach the box.
    Vector2 ax = m.MultiplyVector({c * hx, s * hx}), ay = m.MultiplyVector({-s * hy, c * hy});
    bool clamped = false;
    b2Vec2 ex = Floored(ToB2(ax), {1, 0}, clamped);
    b2Vec2 ey = Floored(ToB2(ay), (1.0f / std::max(ex.Length(), 1e-9f)) * b2Vec2(-ex.y, ex.x), clamped);
    // Both axes can be long enough and still be nearly parallel. The second is then replaced by a
    // perpendicular of the same length.
    if (std::fabs(b2Cross(ex, ey)) < 0.25f * kMinShapeSize * kMinShapeSize) {  // collapsed by shear
        clamped = true;
        float len = std::max(ey.Length(), 0.5f * kMinShapeSize);
        b2Vec2 n(-ex.y, ex.x);
        n.Normalize();
        ey = len * n;
    }
    if (clamped) Problem("box scaled below the floor, clamped");
    b2Vec2 o = ToB2(m.MultiplyPoint(center));
    // A mirroring m reverses this order; Hull sorts the corners anew anyway.
    AddConvex({o - ex - ey, o + ex - ey, o + ex + ey, o - ex + ey});
}

void ShapeBuilder::Circle(const Matrix3& m, Vector2 center, float radius) {
    // Lengths of the mapped local axes: with scale (2, 3), a radius of 1 becomes 3.
    float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    CircleAlong(m, center, radius, sx >= sy ? Vector2{1, 0} : Vector2{0, 1});
}

void ShapeBuilder::CircleAlong(const Matrix3& m, Vector2 center, float radius, Vector2 axis) {
    if (!Finite(center) || !Finite(radius)) {
        Problem("non-finite circle");
        return;
    }
    if (radius * 2 < kMinShapeSize) Problem("circle radius below the floor, clamped");
    float r = std::max(radius, kMinShapeSize * 0.5f) * m.MultiplyVector(axis).Magnitude();
    // Written as a negation so that NaN is caught as well as a scale of 0.
    if (!(r * 2 >= kMinShapeSize)) {
        Problem("circle scaled below the floor, clamped");
        r = kMinShapeSize * 0.5f;
    }
    auto c = std::make_unique<b2CircleShape>();
    c->m_p = ToB2(m.MultiplyPoint(center));
    c->m_radius = r;
    shapes_.push_back(std::move(c));
}

void ShapeBuilder::Polygon(const Matrix3& m, const std::vector<Vector2>& points) {
    if (!AllFinite(points)) {
        Problem("non-finite polygon vertex");
        return;
    }
    if (points.size() < 3) {
        Problem("polygon with fewer than 3 vertices");
        return;
    }
    std::vector<b2Vec2> p;
    for (Vector2 v : points) p.push_back(ToB2(m.MultiplyPoint(v)));
    // Clockwise or mirrored input is turned round, since the tests below read a positive Cross as
    // an outward corner.
    if (Area(p) < 0) std::reverse(p.begin(), p.end());
    // Convex polygons stay whole; others are cut into ears.
    bool convex = true;
    for (size_t i = 0; i < p.size() && convex; ++i)
        convex = Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) >= -1e-7f;
    if (convex) {
        AddConvex(p);
        return;
    }
    std::vector<b2Vec2> rest = p;
    size_t guard = 0;
    // Each round cuts one corner. For (0,0), (4,0), (1,1), (0,4), the ear at (0,0) contains (1,1)
    // and is passed over; the one at (4,0) is cut, and the other three points form the last
    // triangle.
    while (rest.size() > 3 && guard++ < 4 * p.size()) {
        bool cut = false;
        for (size_t i = 0; i < rest.size() && !cut; ++i) {
            b2Vec2 a = rest[(i + rest.size() - 1) % rest.size()], b = rest[i], c = rest[(i + 1) % rest.size()];
            if (Cross(a, b, c) <= 1e-9f) continue;
            bool inside = false;
            for (b2Vec2 q : rest) {
                // Compared by value, so a repeated vertex doesn't block its own ear.
                if ((q.x == a.x && q.y == a.y) || (q.x == b.x && q.y == b.y) || (q.x == c.x && q.y == c.y)) continue;
                if (Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0) inside = true;
            }
            if (inside) continue;
            // A sliver gets no shape, but its corner still goes so that the cutting can continue.
            if (std::fabs(Cross(a, b, c)) * 0.5f >= 1e-7f) AddConvex({a, b, c});
            rest.erase(rest.begin() + static_cast<long>(i));
            cut = true;
        }
        if (!cut) break;
    }
    if (rest.size() == 3) AddConvex(rest);
    else Problem("self-intersecting polygon");
}

void ShapeBuilder::Chain(const Matrix3& m, const std::vector<Vector2>& points, bool loop) {
    if (!AllFinite(points)) {
        Problem("non-finite edge point");
        return;
    }
    std::vector<b2Vec2> p;
    for (Vector2 v : points) {
        b2Vec2 w = ToB2(m.MultiplyPoint(v));
        // Box2D asserts that chain points lie more than b2_linearSlop apart; twice that leaves a
        // margin.
        if (p.empty() || b2DistanceSquared(w, p.back()) > 4 * b2_linearSlop * b2_linearSlop) p.push_back(w);
    }
    // CreateLoop adds the closing edge itself, so a repeated first point would make an edge of
    // almost no length.
    if (loop && p.size() > 1 && b2DistanceSquared(p.front(), p.back()) <= 4 * b2_linearSlop * b2_linearSlop)
        p.pop_back();
    if (p.size() < 2 || (loop && p.size() < 3)) {
        Problem("edge chain with fewer than 2 distinct points");
        return;
    }
    // A lone segment becomes an edge that collides from both sides; chains are one-sided.
    if (p.size() == 2 && !loop) {
        auto e = std::make_unique<b2EdgeShape>();
        e->SetTwoSided(p[0], p[1]);
        shapes_.push_back(std::move(e));
        return;
    }
    auto c = std::make_unique<b2ChainShape>();
    // The open chain gets ghost points that extend its end segments: (0,0), (1,0), (2,1) gets
    // (-1,0) and (3,2). Contacts at the ends then behave as if the line went straight on.
    if (loop) c->CreateLoop(p.data(), static_cast<int32>(p.size()));
    else
        c->CreateChain(p.data(), static_cast<int32>(p.size()), p.front() + (p.front() - p[1]),
                       p.back() + (p.back() - p[p.size() - 2]));
    shapes_.push_back(std::move(c));
}

}  // namespace Platform
