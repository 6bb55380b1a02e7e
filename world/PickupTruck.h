#pragma once
#include "world/BaseVehicleController.h"

namespace Tumbleworks {

/// A metal truck that only drives; its seat is a ChairBusController part.
class PickupTruck : public BaseVehicleController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<PickupTruck>& t) { t.Base<BaseVehicleController>(); }
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
};

}  // namespace Tumbleworks
