#pragma once
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "playfield/BaseObjectController.h"
#include "playfield/ITwoHandHoldWeapon.h"

namespace Platform {
class ParticleSystem;
}

namespace Tumbleworks {

/// The party cannon: each open gate bursts confetti that falls faster the bigger the cannon
/// (its gravity modifier grows with size up to five times the normal one). Held upright with
/// both hands; nothing fires during a pause, nor after it for a shot asked for then.
///
/// Template contract: a descendant "particle" with the confetti particle system;
/// "pointHandHold" and "pointHandHold2" for the hands.
class PaperCanonController : public BaseObjectController, public ITwoHandHoldWeapon {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<PaperCanonController>& t);

    Platform::Ref<Platform::ParticleSystem> particleCanon;
    float delaySpawnBullet = 0;
    float lastTimeAttack = 0;
    Platform::TweenHandle tweenHoldActive;

    void Awake() override;
    void Active() override;
    void Resize(float scale) override;
    bool IsHumanCanHold() override { return true; }
    void HoldActive() override;
    void StopHoldActive() override;
    bool IsVerticleObject() override { return true; }
    void FlipVerticle() override;
    Platform::Vector2 GetOffsetPoint2Connected() override;

    /// The confetti's gravity modifier at that |x scale|.
    static float GravityModifierAt(float scaleX);
    int burstsFired() const { return bursts_; }

private:
    void LoopActive();
    int bursts_ = 0;
    float gateSlack_ = 0;
};

}  // namespace Tumbleworks
