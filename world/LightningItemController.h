#pragma once
#include "world/BasePowerItemController.h"

namespace Tumbleworks {

/// The lightning power: the blast power's blast, and everything it pushes catches fire.
class LightningItemController : public BasePowerItemController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<LightningItemController>& t);

    float maxForceExplosion = 0;
    float upwardForce = 0;

    void Awake() override;
    void OnEnable() override;
    void Explosion();
};

}  // namespace Tumbleworks
