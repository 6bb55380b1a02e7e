#pragma once
#include "world/VehiclePart.h"

namespace Tumbleworks {

class IBodyPartController;

/// A vehicle seat: the first living human that touches it sits down on it ("pointSit", scale
/// 0.8). The seat is taken for good once a human was asked to sit, whatever that human does.
class ChairBusController : public VehiclePart {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ChairBusController>& t) { t.Base<VehiclePart>(); }

    bool isCanSit = true;

    void OnEnable() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void ApplyHumanSit(IBodyPartController& partTrigger);
};

}  // namespace Tumbleworks
