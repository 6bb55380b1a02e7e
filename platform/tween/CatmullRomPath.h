#pragma once
#include <vector>

#include "platform/core/Vector2.h"

namespace Platform {

/// A Catmull-Rom curve through points, flattened to 10 segments per span and walked by arc
/// length, so a tween along it moves at constant speed.
class CatmullRomPath {
public:
    static constexpr int kSubdivisions = 10;

    explicit CatmullRomPath(const std::vector<Vector2>& points);
    float length() const { return lengths_.empty() ? 0 : lengths_.back(); }
    /// Point at a fraction of the length (clamped to the ends).
    Vector2 PointAt(float fraction) const;
    /// Unit direction of travel at a fraction of the length (zero for a path without length).
    Vector2 DirectionAt(float fraction) const;

private:
    size_t SegmentAt(float distance) const;

    std::vector<Vector2> points_;
    std::vector<float> lengths_;  // arc length at each flattened point
};

}  // namespace Platform
