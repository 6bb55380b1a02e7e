/*
 * Registers the component type and names BaseObjectController as its base type.
 */
#include "playfield/SteelObjectController.h"

namespace Tumbleworks {

void SteelObjectController::DescribeType(Platform::ComponentTypeBuilder<SteelObjectController>& t) {
    t.Base<BaseObjectController>();
}

}  // namespace Tumbleworks
