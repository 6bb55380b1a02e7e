#pragma once
#include "world/BaseVehicleController.h"

namespace Tumbleworks {

/// A metal motorbike that only drives; its seat is a ChairBusController part.
class MotobikeController : public BaseVehicleController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<MotobikeController>& t) { t.Base<BaseVehicleController>(); }
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
};

}  // namespace Tumbleworks
