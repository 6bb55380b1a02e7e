#pragma once
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "world/BaseExplosiveObject.h"

namespace Platform {
class AudioSource;
class Collider2D;
}  // namespace Platform

namespace Tumbleworks {

/// A missile: Active lights its tail ("effectTail") and thrusts along its up axis until it
/// blasts; a nose ("headCollider") contact harder than 10 sets it off, switched on or not.
class TomahawkController : public BaseExplosiveObject {
public:
    static constexpr float kThrust = 8.78f;
    static constexpr float kNoseImpulse = 10;
    static void DescribeType(Platform::ComponentTypeBuilder<TomahawkController>& t);

    Platform::TweenHandle tweenDelayExplosion;
    Platform::Ref<Platform::GameObject> goTail;
    Platform::Ref<Platform::Collider2D> headCollider;
    Platform::Ref<Platform::AudioSource> soundFly;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Active() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void Explosion(Platform::Vector2 posExplosion) override;
};

/// A firework rocket: Active lights its tail and pushes it from the tail's point for 1.1 to
/// 1.6 s (an off-centre tail makes it turn), then it bursts.
class FireworkController : public BaseExplosiveObject {
public:
    static constexpr float kThrust = 10;
    static void DescribeType(Platform::ComponentTypeBuilder<FireworkController>& t);

    Platform::TweenHandle tweenDelayExplosion;
    Platform::Ref<Platform::GameObject> goTail;
    Platform::Ref<Platform::AudioSource> soundActive;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Active() override;
    void Explosion(Platform::Vector2 posExplosion) override;
};

}  // namespace Tumbleworks
