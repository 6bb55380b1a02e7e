/*
 * Hands three component types and their DescribeType functions to the registry. The constant at
 * the end makes the call while static objects are initialised, and the flag inside the function
 * turns later calls into no-ops.
 */
#include "humans/RegisterHumansTypes.h"

#include "humans/BaseBodyPartController.h"
#include "humans/ClothesPartController.h"
#include "humans/HumanController.h"
#include "platform/core/ComponentRegistry.h"

namespace Tumbleworks {

void RegisterHumansTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Platform::RegisterComponentType<HumanController>("HumanController", &HumanController::DescribeType);
    Platform::RegisterComponentType<BaseBodyPartController>("BaseBodyPartController",
                                                            &BaseBodyPartController::DescribeType);
    Platform::RegisterComponentType<ClothesPartController>("ClothesPartController",
                                                           &ClothesPartController::DescribeType);
}

// Stand-in until the app calls each module's registration itself.
namespace {
// The comma expression runs the registration first and then yields true as the constant's value.
const bool registeredAtLoad = (RegisterHumansTypes(), true);
}

}  // namespace Tumbleworks
