/*
 * Flattens a smooth curve through the waypoints into short straight segments, once, in the
 * constructor, and records the running length at each flattened point. PointAt and DirectionAt
 * turn a fraction of the whole length into a distance and look up its segment with SegmentAt, so
 * equal steps in the fraction cover equal lengths however the waypoints are spaced.
 */
#include "platform/tween/CatmullRomPath.h"

#include <algorithm>

namespace Platform {

namespace {
// At t = 0 this gives p1 and at t = 1 it gives p2, so neighbouring spans meet at the waypoints.
Vector2 CatmullRom(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}
}  // namespace

CatmullRomPath::CatmullRomPath(const std::vector<Vector2>& points) {
    if (points.empty()) return;
    points_.push_back(points.front());
    size_t n = points.size();
    // The ends repeat themselves as outer control points.
    for (size_t i = 0; i + 1 < n; ++i) {
        Vector2 p0 = points[i == 0 ? 0 : i - 1], p1 = points[i], p2 = points[i + 1];
        Vector2 p3 = points[std::min(i + 2, n - 1)];
        // Starts at 1 because the span's first point is already there as the end of the one
        // before.
        for (int k = 1; k <= kSubdivisions; ++k)
            points_.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(k) / kSubdivisions));
    }
    lengths_.resize(points_.size());
    lengths_[0] = 0;
    for (size_t i = 1; i < points_.size(); ++i)
        lengths_[i] = lengths_[i - 1] + Vector2::Distance(points_[i - 1], points_[i]);
}

// Needs at least two points, which both callers check. With lengths 0, 2 and 5, a distance of 3
// gives segment 1.
size_t CatmullRomPath::SegmentAt(float distance) const {
    // First flattened point at or beyond the distance, less one: the segment holding it.
    auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end(), distance);
    if (it == lengths_.end()) --it;
    return static_cast<size_t>(it - lengths_.begin()) - 1;
}

Vector2 CatmullRomPath::PointAt(float fraction) const {
    // A single waypoint, or several at one spot, gives that spot.
    if (points_.size() < 2 || length() <= 0) return points_.empty() ? Vector2{} : points_.back();
    float d = std::clamp(fraction, 0.0f, 1.0f) * length();
    size_t i = SegmentAt(d);
    float span = lengths_[i + 1] - lengths_[i];
    float t = span > 0 ? (d - lengths_[i]) / span : 1.0f;
    return Vector2::Lerp(points_[i], points_[i + 1], t);
}

Vector2 CatmullRomPath::DirectionAt(float fraction) const {
    if (points_.size() < 2 || length() <= 0) return {};
    size_t i = SegmentAt(std::clamp(fraction, 0.0f, 1.0f) * length());
    // Skip flattened segments of zero length (repeated waypoints).
    while (i + 1 < lengths_.size() - 1 && lengths_[i + 1] - lengths_[i] <= 0) ++i;
    Vector2 d = points_[i + 1] - points_[i];
    float m = d.Magnitude();
    return m > 0 ? d / m : Vector2{};
}

}  // namespace Platform
