#pragma once
#include "platform/tween/TweenHandle.h"
#include "weapons/ArrowController.h"

namespace Tumbleworks {

/// The candy gun's candy: an arrow of mass 3 that is destroyed for good 2 s of game time after
/// each launch, stuck or not.
class BulletCandy : public ArrowController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BulletCandy>& t);
    static constexpr float kMass = 3, kLifeTime = 2;

    Platform::TweenHandle tweenDelayDestroy;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tumbleworks
