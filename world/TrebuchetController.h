#pragma once
#include <vector>

#include "platform/render/IAnimationEventReceiver.h"
#include "world/BaseVehicleController.h"

namespace Platform {
class Animator;
}

namespace Tumbleworks {

/// A catapult: Active plays its "Attack" throw, whose release event calls SpawnProjectile: a
/// new stone (a placeable object) leaves "stone" at maxVelocity (para2), split so that it covers
/// the way to the nearest living thing in front (2 to 12 away) in timeFly (para3) seconds, or 6
/// units without one. The verb is a trigger: the Active flag goes off at once.
class TrebuchetController : public BaseVehicleController, public Platform::IAnimationEventReceiver {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<TrebuchetController>& t) {
        t.Base<BaseVehicleController>();
    }

    static constexpr float kRange = 12;
    static constexpr float kMinRange = 2;
    static constexpr float kDefaultThrow = 6;

    Platform::Ref<Platform::Animator> mAnimator;
    std::vector<Platform::Ref<Platform::GameObject>> highlightObjects;
    Platform::Ref<Platform::Transform> trPointSpawnProjectile;
    float maxVelocity = 0;
    float timeFly = 1;

    void Awake() override;
    void Active() override;
    void Pin(bool isPin) override;
    void ShowHighLight(Platform::Color colorOverlay) override;
    void HideHighLight() override;
    void OnAnimationEvent(const std::string& function) override;

    /// The throw: the stone it made, or null without a stone template.
    Platform::GameObject* SpawnProjectile();
    /// The launch velocity toward a target at dx in front (none: nullopt).
    Platform::Vector2 LaunchVelocity(std::optional<float> dxToTarget) const;

protected:
    void CreateMainHighlightObject() override;
};

}  // namespace Tumbleworks
