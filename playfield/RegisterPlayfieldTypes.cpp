#include "playfield/RegisterPlayfieldTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "playfield/BaseMaterialObject.h"
#include "playfield/BaseObjectController.h"
#include "playfield/BrickwallController.h"
#include "playfield/GameplayMgr.h"
#include "playfield/GlassObjectController.h"
#include "playfield/PartExcavatorController.h"
#include "playfield/PartObjectController.h"
#include "playfield/RectMultilSelectController.h"
#include "playfield/SteelObjectController.h"
#include "playfield/TreeController.h"
#include "playfield/WoodBoxController.h"
#include "playfield/WoolSheepController.h"

namespace Tumbleworks {

void RegisterPlayfieldTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Platform::RegisterComponentType<GameplayMgr>("GameplayMgr", &GameplayMgr::DescribeType);
    Platform::RegisterComponentType<BaseObjectController>("BaseObjectController", &BaseObjectController::DescribeType);
    Platform::RegisterComponentType<RectMultilSelectController>("RectMultilSelectController",
                                                                &RectMultilSelectController::DescribeType);
    // Material objects.
    Platform::RegisterComponentType<BaseMaterialObject>("BaseMaterialObject", &BaseMaterialObject::DescribeType);
    Platform::RegisterComponentType<SteelObjectController>("SteelObjectController",
                                                           &SteelObjectController::DescribeType);
    Platform::RegisterComponentType<GlassObjectController>("GlassObjectController",
                                                           &GlassObjectController::DescribeType);
    Platform::RegisterComponentType<BrickwallController>("BrickwallController", &BrickwallController::DescribeType);
    Platform::RegisterComponentType<TreeController>("TreeController", &TreeController::DescribeType);
    Platform::RegisterComponentType<WoodBoxController>("WoodBoxController", &WoodBoxController::DescribeType);
    Platform::RegisterComponentType<PartObjectController>("PartObjectController", &PartObjectController::DescribeType);
    Platform::RegisterComponentType<PartExcavatorController>("PartExcavatorController",
                                                             &PartExcavatorController::DescribeType);
    Platform::RegisterComponentType<WoolSheepController>("WoolSheepController", &WoolSheepController::DescribeType);
}

// Stand-in until the app calls each module's registration itself.
namespace {
const bool registeredAtLoad = (RegisterPlayfieldTypes(), true);
}

}  // namespace Tumbleworks
