#pragma once
#include <vector>

#include "humans/BaseCreatureController.h"
#include "platform/render/IAnimationEventReceiver.h"

namespace Platform {
class Collider2D;
class ConstantForce2D;
}  // namespace Platform

/// The echidna creature: health from its row, a step force that its "Move" animation switches
/// on and off while a foot touches something, and a tongue that it shows every 2 s of real
/// time (also while paused) at the nearest human, hurting whatever it touches. It does not die
/// of losing control.
///
/// Template contract, besides the creature's: "BackLeg" and "FrontLeg" whose direct children
/// each hold a descendant "foot" with a collider; "tongue" with an animator ("Attack") and
/// under it "smallHead" with a collider; a ConstantForce2D on the root.
class ShinKnucleController : public Tumbleworks::BaseCreatureController, public Platform::IAnimationEventReceiver {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ShinKnucleController>& t) {
        t.Base<Tumbleworks::BaseBodyPartController>();
    }

    static constexpr float kTongueDamage = 50, kTonguePeriod = 2;

    // State, in declaration order.
    Platform::Ref<Platform::ConstantForce2D> constanceForceBody;
    float forceStepMove = 0;
    std::vector<Platform::Ref<Platform::Collider2D>> colliderFoots;
    int cntFootCollision = 0;
    Platform::Ref<Platform::Collider2D> colliderSmallHead;
    Platform::Ref<Platform::Animator> tongueAnimator;

    void Awake() override;
    void Start() override;
    float Health() const override { return currentHealth; }
    /// Stores the value; the first at 0 or less kills.
    void Health(float value) override;
    void TakeDamage(float _damage, Platform::Vector2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;
    void LostControll(float) override { isLostControll = true; }
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void OnCollisionExit2D(Platform::Collision2D& collision) override;
    void OnAnimationEvent(const std::string& function) override;

    void TurnOnConstanceForceBody();
    void TurnOffConstanceForceBody();

protected:
    ObjectID RowId() const override { return ObjectID::ShinKnucles; }
    void StartMove() override;
    /// Also clears the step force, so that a creature stopped mid-step does not slide on.
    void StopMove() override;
    void StartAttackLoop() override;

private:
    bool IsFoot(const Platform::Collider2D* c) const;
    float RowPara(int index) const;
};
