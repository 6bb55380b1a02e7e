/*
 * Registers the type under BaseObjectController as its base and adds no behaviour.
 */
#include "world/BaseMechanicObject.h"

#include "platform/core/ComponentRegistry.h"

namespace Tumbleworks {

void BaseMechanicObject::DescribeType(Platform::ComponentTypeBuilder<BaseMechanicObject>& t) {
    t.Base<BaseObjectController>();
}

}  // namespace Tumbleworks
