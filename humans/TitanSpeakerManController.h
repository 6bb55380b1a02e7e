#pragma once
#include <vector>

#include "humans/HumanController.h"

namespace Platform {
class ParticleSystem;
}

namespace Tumbleworks {

class IGunSeparate;

/// The speaker titan: a gun titan with guns in its fists and its arms pushed ahead while it
/// auto-attacks, which every 3 s tosses a coin to take off or land. In flight the balance is
/// off, the engine burns, the head is kept upright and an engine push on the head chases the
/// nearest living thing (never more than 0.2 above it) or flies ahead at the hover height.
/// It never punches, picks up or wears anything; a torn-off hand is skipped.
///
/// Template contract, besides the human's: gun components below the hands, a descendant
/// "ParticleEngine".
class TitanSpeakerManController : public HumanController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<TitanSpeakerManController>& t);
    static constexpr float kWalkFactor = 1.85f, kDecisionPeriod = 3, kFlightStep = 0.06f;
    static constexpr float kUpPerMass = 14.5f, kDownPerMass = 11, kChase = 255, kAboveTarget = 0.2f;
    static constexpr float kUpright = 0.08f, kNoGroundHeight = 3, kGroundRay = 3000;

    // State, in declaration order.
    Platform::Ref<Platform::ParticleSystem> particleEngine;
    Platform::Ref<Platform::Rigidbody2D> rigiBodyHeadHuman;
    float forceFlyingUp = 0;
    float forceFlyingDown = 0;
    bool isAutoAttack = false;
    Platform::Ref<Platform::Transform> trTarget;
    Platform::Ref<Platform::ConstantForce2D> constantForceHead;
    float targetHeightFlying = 0;
    float offsetHeightFlying = 3;
    Platform::RoutineHandle corouAutoBalance;
    float deltaTimeFindTarget = 0.5f;
    Platform::TweenHandle tweenFrequeceFLy;
    std::vector<IGunSeparate*> handGuns;
    /// The arms' push while attacking.
    float forceHandup = 3500;

    void Awake() override;
    void Start() override;
    void Dead() override;
    void FlipAllPart(bool isRight) override;
    void PickWeaponNearest(float) override {}
    void AutoAttack(bool isActive) override;
    void HandAttackAnim() override {}
    bool ApplyAccessories(Platform::GameObject*, BaseBodyPartController*, Platform::Vector2, bool) override {
        return false;
    }

    void FLying();
    void StopFlying();
    /// One flight step after the first: the search counter advances, then uprighting and push.
    void FlightStep(float& cntTime, bool first);

private:
    Platform::Routine ieAutoBalance();
    void SetHandTorques(float torque);
};

}  // namespace Tumbleworks
