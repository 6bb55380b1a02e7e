#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/CubicCurve.h"
#include "platform/render/GeometryRenderer.h"

namespace Platform {

/// A thick polyline drawn as a triangle strip with mitred joints: points in world space (or the
/// object's local space), colour and width running from start to end along its length, closed
/// into an outline with loop. A curve line samples cubic spans into the points.
class LineRenderer : public GeometryRenderer {
public:
    static void DescribeType(ComponentTypeBuilder<LineRenderer>& t);
    Color startColor = Color::White();
    Color endColor = Color::White();
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    /// Scales every width, the widths a curve's points give included.
    float widthMultiplier = 1;
    /// Joins the last point back to the first.
    bool loop = false;
    /// Points are world points; otherwise they are local to the object's transform.
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Resizes the point list (new points at the origin); per-point widths are dropped.
    void SetPositionCount(int count);
    /// Out-of-range indices are ignored with a log line. Points that are not finite are refused
    /// with one warning for the call (a list or a curve holding one is refused whole).
    void SetPosition(int index, Vector3 point);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points);
    const std::vector<Vector3>& positions() const { return positions_; }
    void SetWidth(float width) { startWidth = endWidth = width; }

    /// Replaces the points with the sampled curve and takes the widths from its points; the
    /// points are world points (useWorldSpace is set).
    void SetCurve(const std::vector<CurvePoint>& points, int segmentsPerSpan = 16);

    /// The strip's vertices, two per point (left, right of the direction of travel) plus a closing
    /// pair repeating the first point for a loop, and two triangles per segment.
    void BuildStrip(std::vector<WorldVertex>& vertices, std::vector<int>& indices) const;

    Texture* BuildGeometry(std::vector<WorldVertex>& vertices, std::vector<int>& indices) override;
    Rect bounds() const override;

    static constexpr int kMaxPositions = 100000;
    /// Joints sharper than this miter length (in half widths) are cut to it.
    static constexpr float kMiterLimit = 4;

private:
    /// Fills points_ with the world points.
    void GatherWorldPoints() const;
    /// True, with one warning, when a change holds values that are not finite.
    bool Refused(size_t nonFinite, std::string_view what) const;
    std::vector<Vector3> positions_;
    std::vector<float> widths_;  // per point, from a curve
    // Scratch of the last strip, kept so a line redrawn every frame does not allocate.
    mutable std::vector<Vector2> points_, dirs_;
    mutable std::vector<float> along_;
};

}  // namespace Platform
