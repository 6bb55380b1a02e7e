/*
 * Turns a list of points into a ribbon of triangles. The setters fill positions_ and, for a curve,
 * widths_, and turn away values that are not finite before the line is changed. On drawing,
 * BuildGeometry calls BuildStrip, which takes the points to world space, works out directions and
 * lengths, and appends two vertices per point. SetPositionCount drops widths_, so a curve sets its
 * count first and its widths after.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Platform {

namespace {
// A quarter turn counter-clockwise: (1, 0) becomes (0, 1).
Vector2 Left(Vector2 d) { return {-d.y, d.x}; }
bool Finite(Vector3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
}  // namespace

// Callers pass the number of bad values and return with the line untouched when this is true.
bool LineRenderer::Refused(size_t nonFinite, std::string_view what) const {
    if (nonFinite == 0) return false;
    Log::Warning("LineRenderer " + gameObject()->name + ": " + std::string(what) + " refused, " +
                 std::to_string(nonFinite) + " value(s) not finite");
    return true;
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count gives an empty line and one above kMaxPositions is cut to it, so callers
    // read the size back from positions_.
    positions_.resize(static_cast<size_t>(std::clamp(count, 0, kMaxPositions)));
    widths_.clear();
}

void LineRenderer::SetPosition(int index, Vector3 point) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer " + gameObject()->name + ": point " + std::to_string(index) + " is out of range");
        return;
    }
    if (!Finite(point) && Refused(1, "point " + std::to_string(index))) return;
    positions_[static_cast<size_t>(index)] = point;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vector3{};
}

void LineRenderer::SetPositions(const std::vector<Vector3>& points) {
    auto bad = std::count_if(points.begin(), points.end(), [](Vector3 p) { return !Finite(p); });
    if (Refused(static_cast<size_t>(bad), "points")) return;
    SetPositionCount(static_cast<int>(points.size()));
    // The count may have been cut, so the copy is as long as positions_, not as points.
    std::copy_n(points.begin(), positions_.size(), positions_.begin());
}

void LineRenderer::SetCurve(const std::vector<CurvePoint>& points, int segmentsPerSpan) {
    std::vector<Vector2> sampled;
    std::vector<float> widths;
    CubicCurve::Sample(points, segmentsPerSpan, sampled, widths);
    auto bad = std::count_if(sampled.begin(), sampled.end(), [](Vector2 p) { return !Finite(p); }) +
               std::count_if(widths.begin(), widths.end(), [](float w) { return !std::isfinite(w); });
    if (Refused(static_cast<size_t>(bad), "curve")) return;
    SetPositionCount(static_cast<int>(sampled.size()));
    for (size_t i = 0; i < positions_.size(); ++i) positions_[i] = sampled[i];
    // Keeps one width per point after a cut; BuildStrip uses widths_ only when its size equals the
    // point count.
    widths.resize(positions_.size());
    widths_ = std::move(widths);
    useWorldSpace = true;
}

void LineRenderer::GatherWorldPoints() const {
    points_.clear();
    const Matrix3* m = useWorldSpace ? nullptr : &transform()->localToWorldMatrix();
    for (auto& p : positions_) points_.push_back(m ? m->MultiplyPoint(p) : Vector2(p));
}

void LineRenderer::BuildStrip(std::vector<WorldVertex>& vertices, std::vector<int>& indices) const {
    GatherWorldPoints();
    const std::vector<Vector2>& pts = points_;
    size_t n = pts.size();
    if (n < 2) return;
    // Two points enclose nothing, so loop takes effect from three points on.
    bool closed = loop && n >= 3;
    size_t segments = closed ? n : n - 1;
    // Unit direction of each segment; a zero-length one borrows its neighbour's.
    std::vector<Vector2>& dir = dirs_;
    std::vector<float>& along = along_;
    dir.assign(segments, Vector2{});
    // along[i] is the length travelled up to point i; the extra entry holds the way back to the
    // first point of a loop.
    along.assign(n + 1, 0);
    for (size_t s = 0; s < segments; ++s) {
        Vector2 d = pts[(s + 1) % n] - pts[s];
        along[s + 1] = along[s] + d.Magnitude();
        dir[s] = d.Normalized();
    }
    // The forward pass fills gaps from the segment before, the backward one those at the start. If
    // dir[0] is still zero after both, the points coincide and any direction will do.
    for (size_t s = 1; s < segments; ++s)
        if (dir[s] == Vector2{}) dir[s] = dir[s - 1];
    for (size_t s = segments; s-- > 1;)
        if (dir[s - 1] == Vector2{}) dir[s - 1] = dir[s];
    if (dir[0] == Vector2{}) std::fill(dir.begin(), dir.end(), Vector2{1, 0});
    float total = along[segments];

    size_t count = closed ? n + 1 : n;
    int base = static_cast<int>(vertices.size());
    for (size_t i = 0; i < count; ++i) {
        size_t p = i % n;
        // At the ends of an open line both directions are those of the one segment there, which
        // gives a square end.
        Vector2 in = closed ? dir[(p + segments - 1) % segments] : dir[p == 0 ? 0 : p - 1];
        Vector2 out = closed ? dir[p % segments] : dir[std::min(p, segments - 1)];
        Vector2 normal = Left(in), miter = Left((in + out).Normalized());
        if (miter == Vector2{}) miter = normal;  // a full turn back
        // The offset grows by 1 / cosine to keep the ribbon's width through a joint. At a right
        // angle cosine is 0.707 and the offset 1.41 half widths; near a full turn back it would
        // run off, so the floor of 0.25 stops it at 4.
        float cosine = std::max(Vector2::Dot(miter, normal), 1.0f / kMiterLimit);
        float t = total > 0 ? along[i] / total : static_cast<float>(i) / static_cast<float>(count - 1);
        float width = (widths_.size() == n ? widths_[p] : startWidth + (endWidth - startWidth) * t) * widthMultiplier;
        Vector2 offset = miter * (width * 0.5f / cosine);
        Color color = Color::Lerp(startColor, endColor, t);
        vertices.push_back({pts[p] + offset, color, {t, 1}});
        vertices.push_back({pts[p] - offset, color, {t, 0}});
    }
    for (size_t s = 0; s + 1 < count; ++s) {
        int a = base + static_cast<int>(2 * s);
        for (int k : {a, a + 1, a + 2, a + 1, a + 3, a + 2}) indices.push_back(k);
    }
}

Texture* LineRenderer::BuildGeometry(std::vector<WorldVertex>& vertices, std::vector<int>& indices) {
    BuildStrip(vertices, indices);
    return nullptr;
}

Rect LineRenderer::bounds() const {
    if (positions_.empty()) {
        Vector2 p = transform()->position();
        return {p.x, p.y, 0, 0};
    }
    float pad = std::max(startWidth, endWidth);
    for (float w : widths_) pad = std::max(pad, w);
    // A joint reaches at most kMiterLimit half widths from its point: a width of 0.1 pads by 0.2.
    // Widths are in world units, so the transform's scale does not enter.
    pad *= kMiterLimit * 0.5f * std::abs(widthMultiplier);
    const Matrix3* m = useWorldSpace ? nullptr : &transform()->localToWorldMatrix();
    auto world = [m](Vector3 p) { return m ? m->MultiplyPoint(p) : Vector2(p); };
    Vector2 lo = world(positions_[0]), hi = lo;
    for (auto& q : positions_) {
        Vector2 p = world(q);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo - Vector2{pad, pad}, hi + Vector2{pad, pad});
}

void LineRenderer::DescribeType(ComponentTypeBuilder<LineRenderer>& t) {
    t.Field("startColor", &LineRenderer::startColor);
    t.Field("endColor", &LineRenderer::endColor);
    t.Field("startWidth", &LineRenderer::startWidth);
    t.Field("endWidth", &LineRenderer::endWidth);
    t.Field("widthMultiplier", &LineRenderer::widthMultiplier);
    t.Field("loop", &LineRenderer::loop);
    t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.Field("sortingLayerName", &LineRenderer::sortingLayerName);
    t.Field("sortingOrder", &LineRenderer::sortingOrder);
    // Setting goes through SetPositions, so the finite check and the size limit hold here too.
    t.Property<std::vector<Vector3>>(
        "positions", [](const LineRenderer& l) { return l.positions(); },
        [](LineRenderer& l, const std::vector<Vector3>& p) { l.SetPositions(p); });
}

}  // namespace Platform
