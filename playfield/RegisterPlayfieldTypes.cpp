/*
 * Registers three component types by name, each with its DescribeType function, and does so on its
 * own as the program loads.
 */
#include "playfield/RegisterPlayfieldTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "playfield/BaseObjectController.h"
#include "playfield/GameplayMgr.h"
#include "playfield/RectMultilSelectController.h"

namespace Tumbleworks {

void RegisterPlayfieldTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Platform::RegisterComponentType<GameplayMgr>("GameplayMgr", &GameplayMgr::DescribeType);
    Platform::RegisterComponentType<BaseObjectController>("BaseObjectController", &BaseObjectController::DescribeType);
    Platform::RegisterComponentType<RectMultilSelectController>("RectMultilSelectController",
                                                                &RectMultilSelectController::DescribeType);
}

// Stand-in until the app calls each module's registration itself.
namespace {
// The comma expression makes the call and yields true. The flag inside the function starts as
// false before such initialisers run, so the guard already works here.
const bool registeredAtLoad = (RegisterPlayfieldTypes(), true);
}

}  // namespace Tumbleworks
