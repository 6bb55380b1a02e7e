#pragma once
#include "platform/core/Ref.h"
#include "playfield/BaseObjectController.h"

namespace Platform {
class AudioSource;
class Collision2D;
}  // namespace Platform

namespace Tumbleworks {

/// The power hammer: a blade hit faster than kMinSpeed, once the cool-down has passed, sets off
/// a lightning blast around the contact point that hurts, pushes and sets burning everything in
/// reach (radius para1, push para2, both by the hammer's size).
///
/// Template contract, besides the base's: the head's collider on a child tagged "Blade";
/// delayExplosion (s, not negative); an audio source for the blast.
class ThorHammerController : public BaseObjectController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ThorHammerController>& t);
    static constexpr float kMinSpeed = 9, kUpward = 1500;

    float delayExplosion = 1;
    float lastTimeExplosion = -2147483648.0f;
    float radiusEffect = 0;
    float forceExplosionScale = 0;
    Platform::Ref<Platform::AudioSource> soundHitExplosion;

    void Awake() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    /// A blade contact at the world point and relative speed; true when it blasted.
    bool BladeHit(Platform::Vector2 point, float relativeSpeed);

    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
    bool IsHumanCanHold() override { return !isHumanHolding; }
    void FlipVerticle() override;
    bool IsVerticleObject() override { return true; }
};

}  // namespace Tumbleworks
