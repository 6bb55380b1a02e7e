#pragma once
#include "world/BaseVehicleController.h"

namespace Tumbleworks {

/// A cart of arrows: Active fires one volley of maxArrow arrows (para2), one every 0.03 s from
/// random points of the line "pointSpawn1" to "pointSpawn2" at forceSpawn (para3), at most once
/// per durationAttack (para1) seconds. The verb is a trigger: the Active flag goes off at once.
class HwachaController : public BaseVehicleController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<HwachaController>& t) { t.Base<BaseVehicleController>(); }

    static constexpr float kArrowGap = 0.03f;

    float lastTimeActive = 0;
    float durationAttack = 0;
    int maxArrow = 0;
    Platform::Ref<Platform::Transform> trPoinSpawn1, trPoinSpawn2;
    float forceSpawn = 0;

    void Awake() override;
    void Active() override;
    /// One arrow of a volley.
    void SpawnArrow();
};

}  // namespace Tumbleworks
