#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "playfield/BaseObjectController.h"
#include "playfield/SawCutTable.h"

namespace Platform {
class Animator;
class AudioSource;
class Collider2D;
}  // namespace Platform

namespace Tumbleworks {

/// The placeable chainsaw: while switched on its blade colliders are tagged "Saw" and cut what
/// they touch (damage at once, a tenth of it every tick of para1 seconds, a looping effect of the
/// material). Switching off or disabling ends every cut it holds.
///
/// Template contract, besides the base's: blade colliders on the direct children "saw",
/// "saw_top" and "saw_down"; an animator for the blade and an audio source for the running loop.
class ChainSawController : public BaseObjectController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ChainSawController>& t);

    // State, in declaration order.
    SawCutTable dictEffectTrigger;
    std::vector<Platform::Ref<Platform::Collider2D>> sawColliders;
    Platform::Ref<Platform::Animator> mAnimator;
    Platform::Ref<Platform::AudioSource> soundActive;

    void Awake() override;
    void OnDisable() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void OnCollisionStay2D(Platform::Collision2D& collision) override;
    void OnCollisionExit2D(Platform::Collision2D& collision) override;

    void Active() override;
    void Deactive() override;
    void Clear() override;
    bool IsHumanCanHold() override { return !isHumanHolding; }
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }

    void TurnOn();
    void TurnOff();

protected:
    virtual void FindSawColliders();
};

}  // namespace Tumbleworks
