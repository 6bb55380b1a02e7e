#pragma once
#include <vector>

#include "humans/HumanController.h"

namespace Tumbleworks {

class ChainsawPartController;

/// The man with a saw in his head and in each hand. The action Active on any of his parts
/// switches all three saws together (he never picks up a weapon); death switches them off and
/// keeps isActived, so after a revive the first Active only clears it.
///
/// Template contract, besides the human's: a ChainsawPartController on the head and both hands.
class ChainsawManController : public HumanController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ChainsawManController>& t) { t.Base<HumanController>(); }

    // State, in declaration order.
    /// Head, front hand, back hand.
    std::vector<Platform::Ref<ChainsawPartController>> chainsawParts;
    bool isActived = false;

    void Awake() override;
    void PickWeaponNearest(float radius) override;
    void Dead() override;

    void ActiveAllSaw();
    void StopAllSaw();
};

}  // namespace Tumbleworks
