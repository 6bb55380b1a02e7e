#pragma once
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit2D.h"
#include "weapons/BaseWornBlaster.h"

namespace Platform {
class Animator;
class AudioSource;
}  // namespace Platform

namespace Tumbleworks {

/// The camera worn on the head: every Active fires a lightning beam along its facing that hurts,
/// bleeds and shoves the first thing it meets; the beam passes the wearer's own body.
///
/// Template contract: a descendant "LightningAnim" (the beam's origin, scaled along its x axis,
/// with an Animator holding the state "LightningStrike"); an AudioSource on the root.
class CameraBlastController : public BaseWornBlaster {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<CameraBlastController>& t);

    static constexpr Platform::Vector2 kOffset{-0.009f, 0};
    static constexpr float kForceHit = 300;

    float radiusAttack = 0;
    float lenghtLightning = 5.18f;
    float defSizeYParticle = 0.65f;
    Platform::RaycastHit2D hitResult;
    Platform::Ref<Platform::Transform> lightningAnim;
    Platform::Ref<Platform::AudioSource> soundGunShot;

    void Awake() override;
    void Active() override;
    Platform::Vector2 WornOffset() const override { return kOffset; }

    /// Beams fired (a test's counter).
    int beamsFired() const { return beamsFired_; }

protected:
    bool HoldWaitsOutPause() const override { return false; }

private:
    int beamsFired_ = 0;
};

}  // namespace Tumbleworks
