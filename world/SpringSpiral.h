#pragma once
#include "world/ToolFixedDistanceController.h"

namespace Tumbleworks {

/// A spring: its coils stretch and squeeze between the ends; it never welds them, and it saves
/// its rest length.
class SpringSpiral : public ToolFixedDistanceController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<SpringSpiral>& t);

protected:
    void OnCreated() override { isAllowTargetRotate = true; }
    size_t SavedCount() const override { return 9; }
};

}  // namespace Tumbleworks
