#pragma once
#include "framework/GameEvent.h"
#include "platform/core/Ref.h"
#include "weapons/BaseWornBlaster.h"

namespace Platform {
class AudioSource;
}

namespace Tumbleworks {

/// The laser eyes worn on the head: Active turns on a continuous laser along the facing that
/// hurts what it meets every delayTakeDamage seconds; Deactive turns it off. Asked during a pause,
/// only the sound and the status change, and the resume finishes the switch.
///
/// Template contract: descendants "laser" (the picture, pivoted at the eye, stretched along its x
/// axis), "particleEnd" and "particleHead"; a looping AudioSource on the root.
class OpticBlastController : public BaseWornBlaster {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<OpticBlastController>& t);

    static constexpr Platform::Vector2 kOffset{0.0107f, 0};
    static constexpr float kForceHit = 580;

    Platform::Ref<Platform::Transform> trLaser;
    Platform::Ref<Platform::Transform> particleEnd;
    Platform::Ref<Platform::Transform> particleHead;
    float delayTakeDamage = 0;
    float maxDistance = 0;
    Platform::TweenHandle tweenTakeDamage;
    Platform::Ref<Platform::AudioSource> soundLaserLoop;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Active() override;
    void Deactive() override;
    void Resize(float _scale) override;
    void Clear() override;
    Platform::Vector2 WornOffset() const override { return kOffset; }
    std::vector<ParaValue> GetParasObject() override { return SaveWearer(); }
    void SetParasObject(const std::vector<std::string>& paras, const ModelObjectData&) override {
        RestoreWearer(paras);
    }

    /// One damage tick along the laser.
    void TakeDamageTick();
    /// The laser's length and end glow for what it meets now.
    void UpdateLaser();
    void OnResumeGame();
    /// Damage ticks that hurt something (a test's counter).
    int hits() const { return hits_; }

private:
    bool IsBroken() const { return !trLaser || !particleEnd || !particleHead; }
    Platform::Vector2 LaserDirection();

    VexaFramework::EventToken resumeToken_;
    int hits_ = 0;
};

}  // namespace Tumbleworks
