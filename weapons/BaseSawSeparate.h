#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "playfield/ISawSeparate.h"
#include "playfield/SawCutTable.h"

namespace Platform {
class Animator;
class AudioSource;
class Collider2D;
}  // namespace Platform

namespace Tumbleworks {

/// A saw built into a character: its carrier sets damage and tick, switches it and forwards its
/// own contacts to it. It cuts as the chainsaw does; switching off or disabling ends every cut.
///
/// Template contract: blade colliders on the direct children "saw", "saw_top", "saw_down" and
/// "saw_verticle"; optionally an animator and a running sound on the same object.
class BaseSawSeparate : public Platform::Behaviour, public ISawSeparate {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BaseSawSeparate>& t);

    // State, in declaration order.
    SawCutTable dictEffectTrigger;
    std::vector<Platform::Ref<Platform::Collider2D>> sawColliders;
    Platform::Ref<Platform::Animator> mAnimator;
    Platform::Ref<Platform::AudioSource> soundActive;
    float damage = 0;
    float delayTakeDamage = 0;

    void Awake() override;
    void OnDisable() override;

    void SetSawPara(float _damage, float delayTakedamage) override;
    void TurnOn() override;
    void TurnOff() override;
    void InheritOnCollisionEnter2D(Platform::Collision2D& collision) override;
    void InheritOnCollisionStay2D(Platform::Collision2D& collision) override;
    void InheritOnCollisionExit2D(Platform::Collision2D& collision) override;
};

}  // namespace Tumbleworks
