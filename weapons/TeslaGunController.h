#pragma once
#include "platform/core/Ref.h"
#include "platform/physics/Physics2D.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/ITwoHandHoldWeapon.h"
#include "weapons/BaseGunController.h"

namespace Platform {
class AudioSource;
}

namespace Tumbleworks {

/// A gun without projectile or gate: each shot is an instant bolt along the barrel that hurts,
/// bleeds and pushes the first body it meets, drawn as one particle stretched to the hit.
class TeslaGunController : public BaseGunController, public ITwoHandHoldWeapon {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<TeslaGunController>& t);

    Platform::TweenHandle tweenHoldActive;
    Platform::Ref<Platform::AudioSource> soundGunShot;  // not played: the bolt's sparks sound
    Platform::Ref<Platform::ParticleSystem> particleLightning;
    float radiusAttack = 0;
    Platform::RaycastHit2D hitResult;
    float lenghtLightning = 2;
    float defSizeYParticle = 0.85f;

    void Awake() override;
    void Active() override;
    void HoldActive() override;
    void StopHoldActive() override;
    void OnApplicationPause(bool paused) override;
    void Flip() override;
    void ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) override;
    void Resize(float scale) override;
    Platform::Vector2 GetOffsetPoint2Connected() override { return OffsetPointHandHold2(transform()); }

    /// The bolt itself.
    void Lightning();
    int boltsFired() const { return boltsFired_; }

private:
    void TurnLightning();
    int boltsFired_ = 0;
};

}  // namespace Tumbleworks
