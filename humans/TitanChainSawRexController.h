#pragma once
#include <vector>

#include "humans/HumanController.h"

namespace Tumbleworks {

class ISawSeparate;

/// The chainsaw titan: three saws built into it (on its head and on each hand) run while it
/// auto-attacks, and it raises its arms with strong torques when it turns (toward the side it
/// now faces) and when it punches (4500 x [0.7, 1.2], drawn for each hand); the torques stay
/// until the next turn or punch, or until auto attack ends. It never picks up or wears anything.
///
/// Template contract, besides the human's: descendants "sawHead", "sawHandFront" and
/// "sawHandBack" each with a saw; a HandChainSawRexController on each hand.
class TitanChainSawRexController : public HumanController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<TitanChainSawRexController>& t);
    static constexpr float kWalkFactor = 2.1f, kSawDamage = 10, kSawTick = 0.05f;
    static constexpr float kPunchMin = 0.7f, kPunchMax = 1.2f;

    // State, in declaration order.
    bool isAutoAttack = false;
    float forceHandup = 4500;
    /// Head, front hand, back hand; null where the template lacks one.
    std::vector<ISawSeparate*> chainSaws;

    void Awake() override;
    void Start() override;
    void Dead() override;
    void FlipAllPart(bool isRight) override;
    void PickWeaponNearest(float) override {}
    void AutoAttack(bool isActive) override;
    void HandAttackAnim() override;
    bool ApplyAccessories(Platform::GameObject*, BaseBodyPartController*, Platform::Vector2, bool) override {
        return false;
    }
    /// The root's own contacts go to the head saw.
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void OnCollisionExit2D(Platform::Collision2D& collision) override;

private:
    void SetHandTorque(bool front, float torque);
    void SwitchSaws(bool on);
};

}  // namespace Tumbleworks
