#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Vector2.h"

namespace Platform {

/// A point of a world-space curve line: where it is, the control offsets of the spans leaving and
/// reaching it (relative to the point), and the line's width there.
struct CurvePoint {
    Vector2 position;
    Vector2 outControl;
    Vector2 inControl;
    float width = 0.01f;
};
void to_json(nlohmann::json& j, const CurvePoint& p);
void from_json(const nlohmann::json& j, CurvePoint& p);

/// Cubic Bezier spans between consecutive curve points: point i, i + its outgoing offset,
/// point i+1 + its incoming offset, point i+1.
class CubicCurve {
public:
    /// Point on the span from a to b at t in [0, 1].
    static Vector2 Evaluate(const CurvePoint& a, const CurvePoint& b, float t);
    /// Samples every span into segmentsPerSpan segments: one point per segment end, the shared
    /// ends once, with widths interpolated between the points' widths.
    static void Sample(const std::vector<CurvePoint>& points, int segmentsPerSpan, std::vector<Vector2>& positions,
                       std::vector<float>& widths);
    static constexpr int kMaxSegmentsPerSpan = 256;
};

}  // namespace Platform
