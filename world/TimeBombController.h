#pragma once
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "world/BaseExplosiveObject.h"

namespace Platform {
class AudioSource;
class SpriteRenderer;
}  // namespace Platform

namespace Tumbleworks {

/// A time bomb: Active shows its LED ("led_warning") and counts 35 ticks over 2.5 s, the LED
/// white on even ticks and red on odd ones, then blasts.
class TimeBombController : public BaseExplosiveObject {
public:
    static constexpr int kTicks = 35;
    static constexpr float kCountdown = 2.5f;
    static void DescribeType(Platform::ComponentTypeBuilder<TimeBombController>& t);

    Platform::Ref<Platform::SpriteRenderer> spriteLedWarning;
    Platform::Ref<Platform::AudioSource> soundTick;
    Platform::TweenHandle corouCountDown;
    /// Ticks heard in this countdown.
    int ticks = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Active() override;
    void Explosion(Platform::Vector2 posExplosion) override;

private:
    void Tick();
};

}  // namespace Tumbleworks
