#pragma once
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "world/BaseExplosiveObject.h"

namespace Platform {
class Collider2D;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

/// A land mine: a press on its button ("landmineButton") harder than 25 sinks the button and
/// sets it off 0.2 s later; Active does the same.
class LandMineController : public BaseExplosiveObject {
public:
    static constexpr float kPressImpulse = 25;
    static constexpr float kFuse = 0.2f;
    static void DescribeType(Platform::ComponentTypeBuilder<LandMineController>& t);

    Platform::Ref<Platform::Transform> buttonActive;
    Platform::TweenHandle tweenDelayExplosion;
    float defLocalPosYButton = 0;
    float targetLocalPosYButtonActive = 0.0056f;
    Platform::Ref<Platform::Collider2D> colliderButton;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Active() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void Explosion(Platform::Vector2 posExplosion) override;
};

}  // namespace Tumbleworks
