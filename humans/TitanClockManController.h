#pragma once
#include <vector>

#include "humans/HumanController.h"

namespace Tumbleworks {

class IGunSeparate;

/// The clock titan: the guns built into its hands fire their own hold loops while it
/// auto-attacks, and both arms are pushed toward the side it faces; it never punches, picks up
/// or wears anything. A hand torn off (which it survives) is skipped.
///
/// Template contract, besides the human's: gun components below the hands.
class TitanClockManController : public HumanController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<TitanClockManController>& t);
    static constexpr float kWalkFactor = 2.1f;

    // State, in declaration order.
    std::vector<IGunSeparate*> handGuns;
    bool isAutoAttack = false;
    float forceHandup = 4500;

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

private:
    void SetHandTorques(float torque);
};

}  // namespace Tumbleworks
