/*
 * Switches the whole object off, not just this component, when the inherited SetHealth leaves
 * health at 0 or below.
 */
#include "playfield/PartExcavatorController.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace Tumbleworks {

void PartExcavatorController::DescribeType(Platform::ComponentTypeBuilder<PartExcavatorController>& t) {
    t.Base<PartObjectController>();
}

void PartExcavatorController::BreakObject() { gameObject()->SetActive(false); }

}  // namespace Tumbleworks
