#pragma once
#include <memory>

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "weapons/BaseWornBlaster.h"

namespace Platform {
class AudioSource;
class Template;
}  // namespace Platform

namespace Tumbleworks {

/// The loudspeaker worn on the head: an Active past its cooldown sends a burst of three sonic
/// waves along its facing, 0.1 s apart; only the first wave touches anything.
///
/// Template contract: a descendant "pointSpawnBullet"; an AudioSource on the root.
class SpeakerBlastController : public BaseWornBlaster {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<SpeakerBlastController>& t);

    static constexpr int kWaves = 3;
    static constexpr float kWaveGap = 0.1f;

    Platform::Ref<Platform::Transform> trPointSpawnBullet;
    std::shared_ptr<const Platform::Template> bulletPrefab;
    float forceImpact = 0;
    Platform::RoutineHandle corouSpawnBullet;
    Platform::Ref<Platform::AudioSource> soundGunShot;

    void Awake() override;
    void OnDisable() override;
    void Active() override;

    /// Bursts started (a test's counter).
    int burstsFired() const { return burstsFired_; }

private:
    Platform::Routine ieSpawnBullet();
    int burstsFired_ = 0;
};

}  // namespace Tumbleworks
