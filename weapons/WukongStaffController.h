#pragma once
#include "framework/GameEvent.h"
#include "platform/core/Ref.h"
#include "playfield/BaseObjectController.h"
#include "playfield/IActiveWhileAutoAttack.h"

namespace Platform {
class AudioSource;
}

namespace Tumbleworks {

/// The spinning staff: while its AutoAttack status is on (its holder attacking, or the menu) it
/// turns at angularVelocityActive degrees per second, in a hand or lying alone, and whatever it
/// touches is hurt and knocked back.
///
/// Template contract: children "trailHead1" and "trailHead2" (shown while spinning), an
/// AudioSource on the root (its whoosh loop), a descendant "pointHandHold".
class WukongStaffController : public BaseObjectController, public IActiveWhileAutoAttack {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<WukongStaffController>& t);

    float angularVelocityActive = 0;
    float forceTrigger = 0;
    Platform::Ref<Platform::GameObject> goTrailHead1;
    Platform::Ref<Platform::GameObject> goTrailHead2;
    Platform::Ref<Platform::AudioSource> soundActive;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
    void AutoAttack(bool isActive) override;
    bool IsHumanCanHold() override { return !isHumanHolding; }
    void HumanDrop() override;

    bool IsSpinning() { return dictStatusActions.Get(ActionObjectType::AutoAttack); }

private:
    void ShowTrails(bool show);
    VexaFramework::EventToken pauseToken_;
    VexaFramework::EventToken resumeToken_;
};

}  // namespace Tumbleworks
