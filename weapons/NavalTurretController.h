#pragma once
#include "weapons/BaseTurretController.h"

namespace Tumbleworks {

/// A turret that fires naval shells within an arc above its deck and aims more precisely.
class NavalTurretController : public BaseTurretController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<NavalTurretController>& t) {
        t.Base<BaseTurretController>();
    }

    float minAngle = -20;
    float maxAngle = 200;

    void Awake() override;
    void Flip() override;
    void ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) override;
    /// The arc by the facing: [-20, 200] facing right, [-200, 20] facing left.
    void UpdateLimitAngleGun();
    float FireTolerance() const override { return 2; }
    float LimitAngle(float a) const override;
};

}  // namespace Tumbleworks
