#pragma once
#include "framework/GameEvent.h"
#include "platform/core/Ref.h"
#include "weapons/SwordController.h"

namespace Platform {
class AudioSource;
}

namespace Tumbleworks {

/// The light saber: switched on, its light blade grows out in 0.1 s; the blade wounds and sets
/// burning what it touches and holds what may be pierced where it was touched, without friction.
/// Switched on or off while play is paused, it follows its mark at the resume. No saved holds.
///
/// Template contract, besides the base's: the light blade "light_blade" (its collider tagged
/// "Blade"), an audio source for the switch-on sound.
class LightSaberController : public SwordController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<LightSaberController>& t);
    static constexpr float kGrowSeconds = 0.1f;

    Platform::Ref<Platform::Transform> trBlade;
    Platform::Ref<Platform::AudioSource> soundActive;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Active() override;
    void Deactive() override;
    bool IsHumanCanHold() override { return !isHumanHolding; }
    void BladeContact(Platform::GameObject* other, Platform::Vector2 point) override;
    std::vector<ParaValue> GetParasObject() override { return {}; }
    void SetParasObject(const std::vector<std::string>&, const ModelObjectData&) override {}
    void ResetConnectionJoint() { ResetConnectJoint(); }
    bool IsBladeOn() const;

private:
    void OnResumeGame();
    VexaFramework::EventToken resumeToken_;
};

}  // namespace Tumbleworks
