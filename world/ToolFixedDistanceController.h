#pragma once
#include "platform/physics/FixedJoint2D.h"
#include "platform/render/SpriteRenderer.h"
#include "world/BaseConnectionTool.h"

namespace Tumbleworks {

/// A bar (wood lath, steel bar, invisible lath) or, as `SpringSpiral`, a spring between two
/// bodies or a body and a fixed point: a sprite stretched from end 1 to end 2 every rendered
/// frame, its tiles laid out for the rest length. A bar that does not let its ends turn welds
/// them with a fixed joint that gives way 5 below the bar's own limits.
class ToolFixedDistanceController : public BaseConnectionTool {
public:
    Platform::Ref<Platform::FixedJoint2D> fixedJointConnect;
    /// When false, a two-body link also welds the ends' relative angle; set on the template.
    bool isAllowTargetRotate = false;

    static void DescribeType(Platform::ComponentTypeBuilder<ToolFixedDistanceController>& t);

    void MakeConnection(Platform::Joint2D* jointConnected, Platform::Transform* trTarget1,
                        Platform::Transform* trTarget2, Platform::Vector2 anchorPos,
                        Platform::Vector2 connectAnchorPos) override;
    void MakeConnection(Platform::Joint2D* jointConnected, Platform::Transform* trTarget1, Platform::Vector3 fixedPos,
                        Platform::Vector2 anchorPos) override;
    std::vector<ParaValue> GetParasObject() override;
    void SetParasObject(const std::vector<std::string>& paras, const ModelObjectData& dataObject) override;

    /// Places, stretches and turns the tool for the ends' current places.
    void UpdateShape();

    void Awake() override;
    void OnDisable() override;

protected:
    /// Run at creation; a spring lets its ends turn.
    virtual void OnCreated() {}
    /// How many values a save holds: 8 for a bar, 9 (with the rest length) for a spring.
    virtual size_t SavedCount() const { return 8; }

private:
    void SizeSprite();
    Platform::Routine UpdateTool();
    bool IsInvisible() const { return idTool == ObjectID::InvisibleSteelLath; }
};

}  // namespace Tumbleworks
