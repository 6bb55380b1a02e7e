#include "world/WorldTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "playfield/PlayfieldTypes.h"
#include "world/AcidPoolController.h"
#include "world/BaseCathodeLight.h"
#include "world/BaseMechanicObject.h"
#include "world/BaseRopeController.h"
#include "world/ConveyorBeltController.h"
#include "world/ElasticController.h"
#include "world/HydraulicLadderController.h"
#include "world/JetengineController.h"
#include "world/LavaPoolController.h"
#include "world/SpringSpiral.h"
#include "world/SpringTableController.h"
#include "world/ToolFixedDistanceController.h"
#include "world/TrapController.h"
#include "world/WaterPoolController.h"

namespace Tumbleworks {

void RegisterWorldTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterPlayfieldTypes();  // the bases come first
    Platform::RegisterComponentType<BaseCathodeLight>("BaseCathodeLight");
    Platform::RegisterComponentType<BaseRopeController>("BaseRopeController");
    Platform::RegisterComponentType<ElasticController>("ElasticController");
    Platform::RegisterComponentType<ToolFixedDistanceController>("ToolFixedDistanceController");
    Platform::RegisterComponentType<SpringSpiral>("SpringSpiral");
    Platform::RegisterComponentType<WaterPoolController>("WaterPoolController");
    Platform::RegisterComponentType<AcidPoolController>("AcidPoolController");
    Platform::RegisterComponentType<LavaPoolController>("LavaPoolController");
    Platform::RegisterComponentType<BaseMechanicObject>("BaseMechanicObject");
    Platform::RegisterComponentType<ConveyorBeltController>("ConveyorBeltController");
    Platform::RegisterComponentType<HydraulicLadderController>("HydraulicLadderController");
    Platform::RegisterComponentType<JetengineController>("JetengineController");
    Platform::RegisterComponentType<SpringTableController>("SpringTableController");
    Platform::RegisterComponentType<TrapController>("TrapController");
}

}  // namespace Tumbleworks
