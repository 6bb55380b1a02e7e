#include "world/WorldTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "playfield/PlayfieldTypes.h"
#include "world/AcidPoolController.h"
#include "world/BaseCathodeLight.h"
#include "world/BaseRopeController.h"
#include "world/ElasticController.h"
#include "world/LavaPoolController.h"
#include "world/SpringSpiral.h"
#include "world/ToolFixedDistanceController.h"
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
}

}  // namespace Tumbleworks
