/*
 * Registers the spring's type on top of ToolFixedDistanceController.
 */
#include "world/SpringSpiral.h"

namespace Tumbleworks {

void SpringSpiral::DescribeType(Platform::ComponentTypeBuilder<SpringSpiral>& t) {
    t.Base<ToolFixedDistanceController>();
}

}  // namespace Tumbleworks
