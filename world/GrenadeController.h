#pragma once
#include "platform/tween/TweenHandle.h"
#include "world/BaseExplosiveObject.h"

namespace Tumbleworks {

/// A grenade: Active lights a 1.2 s fuse (once; a second Active changes nothing).
class GrenadeController : public BaseExplosiveObject {
public:
    static constexpr float kFuse = 1.2f;
    static void DescribeType(Platform::ComponentTypeBuilder<GrenadeController>& t);

    Platform::TweenHandle tweenDelayExplosion;

    void Awake() override;
    void OnDisable() override;
    void Active() override;
    void Explosion(Platform::Vector2 posExplosion) override;
};

}  // namespace Tumbleworks
