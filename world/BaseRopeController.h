#pragma once
#include "platform/assets/AnimationCurve.h"
#include "platform/render/LineRenderer.h"
#include "world/BaseConnectionTool.h"

namespace Tumbleworks {

/// A rope between two bodies or a body and a fixed point: after every physics step it is drawn
/// straight while its ends are farther apart than its rest length, else as a curve sagging
/// toward world down by `curveDeltaLength` of the slack fraction. The distance joint is the
/// play field's; the rope only draws it and ends with it.
class BaseRopeController : public BaseConnectionTool {
public:
    /// Sag by slack fraction (0 taut, 1 ends together); set on the template.
    Platform::AnimationCurve curveDeltaLength;
    Platform::Ref<Platform::LineRenderer> ropeLine;
    Platform::Vector2 anchorPosCache{}, connectAnchorPosCache{};

    static void DescribeType(Platform::ComponentTypeBuilder<BaseRopeController>& t);

    void MakeConnection(Platform::Joint2D* jointConnected, Platform::Transform* trTarget1,
                        Platform::Transform* trTarget2, Platform::Vector2 anchorPos,
                        Platform::Vector2 connectAnchorPos) override;
    void MakeConnection(Platform::Joint2D* jointConnected, Platform::Transform* trTarget1, Platform::Vector3 fixedPos,
                        Platform::Vector2 anchorPos) override;

    /// Called each step while the ends are farther apart than the rest length.
    virtual void OutOfInitDistance() {}
    /// Called each step otherwise (also at exactly the rest length).
    virtual void InsideInitDistance() {}
    std::vector<ParaValue> GetParasObject() override;
    void SetParasObject(const std::vector<std::string>& paras, const ModelObjectData& dataObject) override;

    /// Redraws the line for the ends' current places (what the routine does after each step).
    void UpdateRopeShape();

    void Awake() override;

protected:
    /// The fixed point as saved: the rope's is relative to the tool, the elastic's absolute.
    virtual Platform::Vector2 SavedFixedPoint() const;
    virtual Platform::Vector2 RestoredFixedPoint(Platform::Vector2 saved) const;
    /// Sets the restored rest length on the joint too.
    void ApplyRestLength(float length);

private:
    Platform::Routine UpdateRope();
};

}  // namespace Tumbleworks
