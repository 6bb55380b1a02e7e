#pragma once
#include "weapons/BaseTurretController.h"

namespace Tumbleworks {

/// A turret on the ground that ejects casings; its gun stays still without a target.
class GatlingTurretController : public BaseTurretController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<GatlingTurretController>& t) {
        t.Base<BaseTurretController>();
    }
    void Awake() override;
};

}  // namespace Tumbleworks
