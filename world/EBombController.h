#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "world/BaseExplosiveObject.h"

namespace Tumbleworks {

/// An electric bomb: Active lights its lights (its direct children) one after another over 3 s
/// (a new Active starts again), then everything in range burns; metal and meat also show an
/// electric remnant and living things of them die, before the ordinary blast.
class EBombController : public BaseExplosiveObject {
public:
    static constexpr float kCountdown = 3;
    static void DescribeType(Platform::ComponentTypeBuilder<EBombController>& t);

    Platform::TweenHandle tweenActive;
    /// The direct children but the selection overlay.
    std::vector<Platform::Ref<Platform::GameObject>> lights;

    void Awake() override;
    void OnDisable() override;
    void Active() override;
    void Deactive() override;
    void Explosion(Platform::Vector2 posExplosion) override;

private:
    void LightsOff();
    std::shared_ptr<const Platform::Template> remnant_;
    Platform::TweenHandle fuse_;
};

}  // namespace Tumbleworks
