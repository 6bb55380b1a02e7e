/*
 * Evaluates cubic Bezier spans and flattens a chain of curve points into matching lists of
 * positions and widths. Sample calls Evaluate along each pair of neighbouring points, and the JSON
 * functions load and store the points.
 */
#include "platform/render/CubicCurve.h"

#include <algorithm>

#include "platform/core/JsonMath.h"

namespace Platform {

void to_json(nlohmann::json& j, const CurvePoint& p) {
    j = {{"position", p.position}, {"outControl", p.outControl}, {"inControl", p.inControl}, {"width", p.width}};
}

void from_json(const nlohmann::json& j, CurvePoint& p) {
    // A key that is absent keeps the value p already has.
    p.position = j.value("position", p.position);
    p.outControl = j.value("outControl", p.outControl);
    p.inControl = j.value("inControl", p.inControl);
    p.width = j.value("width", p.width);
}

Vector2 CubicCurve::Evaluate(const CurvePoint& a, const CurvePoint& b, float t) {
    Vector2 p0 = a.position, p1 = a.position + a.outControl, p2 = b.position + b.inControl, p3 = b.position;
    float u = 1 - t;
    // The weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

void CubicCurve::Sample(const std::vector<CurvePoint>& points, int segmentsPerSpan, std::vector<Vector2>& positions,
                        std::vector<float>& widths) {
    positions.clear();
    widths.clear();
    if (points.empty()) return;
    int n = std::clamp(segmentsPerSpan, 1, kMaxSegmentsPerSpan);
    positions.push_back(points[0].position);
    widths.push_back(points[0].width);
    // Starts at s = 1 because the span's first point is already in the lists: 3 points with n = 4
    // give 1 + 2 * 4 = 9 samples. A single point gives one sample.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        for (int s = 1; s <= n; ++s) {
            float t = static_cast<float>(s) / static_cast<float>(n);
            positions.push_back(Evaluate(points[i], points[i + 1], t));
            widths.push_back(points[i].width + (points[i + 1].width - points[i].width) * t);
        }
}

}  // namespace Platform
