#pragma once
#include "world/BasePowerItemController.h"

namespace Tumbleworks {

/// The blast power: a blast without a bomb where it is spawned (para2 push, para3 upward push);
/// its template shows the effect and returns it to the pool.
class BlastItemController : public BasePowerItemController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BlastItemController>& t);

    float maxForceExplosion = 0;
    float upwardForce = 0;

    void Awake() override;
    void OnEnable() override;
    void Explosion();
};

}  // namespace Tumbleworks
