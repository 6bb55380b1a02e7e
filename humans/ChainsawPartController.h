#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "playfield/SawCutTable.h"

namespace Platform {
class Animator;
class Collider2D;
}  // namespace Platform

namespace Tumbleworks {

/// One saw built into a body part of the chainsaw man. While on, its blade colliders are tagged
/// "Saw" and cut what they touch: damage at once, a tenth of it every deltaTimeTakeDamage
/// seconds of game time while the contact has a point, and the touched material's looping
/// effect (none for snow). Switching it off ends every cut it holds.
///
/// Template contract: a direct child "ContainSaw" with an animator (the blade loop) and the
/// direct children "saw", "saw_top" and "saw_down" with their colliders, on the part's body.
class ChainsawPartController : public Platform::Behaviour {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ChainsawPartController>& t);

    // State, in declaration order.
    SawCutTable dictEffectTrigger;
    std::vector<Platform::Ref<Platform::Collider2D>> sawColliders;
    Platform::Ref<Platform::Animator> mAnimator;
    float damage = 120;
    float deltaTimeTakeDamage = 0.1f;

    void Awake() override;
    void OnDisable() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void OnCollisionStay2D(Platform::Collision2D& collision) override;
    void OnCollisionExit2D(Platform::Collision2D& collision) override;

    void TurnOn();
    void TurnOff();
    bool IsRunning() const { return running_; }

private:
    bool running_ = false;
};

}  // namespace Tumbleworks
