#pragma once
#include "platform/physics/SliderJoint2D.h"
#include "playfield/BaseObjectController.h"

namespace Tumbleworks {

/// A spring table: its roof slides down under weight on a slider joint held up by a relative
/// joint of the row's strength (`para1`); every physics step the spring and the diagonal struts
/// follow the roof.
class SpringTableController : public BaseObjectController {
public:
    Platform::Ref<Platform::SliderJoint2D> sliderJointSpring;
    Platform::JointTranslationLimits2D defLimitTranslation{}, currentLimitTransation{};
    Platform::Ref<Platform::Transform> trRoof, trContainDiagonal, trContainSpring, trDiagonal1, trDiagonal2;
    float defLocalHeight = 0;
    float maxAngleDiagonal = 45;
    float percentSizeToDef = 1;

    static void DescribeType(Platform::ComponentTypeBuilder<SpringTableController>& t);

    void Resize(float _scale) override;
    void FixedUpdate() override;
    void Awake() override;
};

}  // namespace Tumbleworks
