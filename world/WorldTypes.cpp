#include "world/WorldTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "playfield/PlayfieldTypes.h"
#include "world/BaseCathodeLight.h"
#include "world/BaseRopeController.h"
#include "world/ElasticController.h"
#include "world/SpringSpiral.h"
#include "world/ToolFixedDistanceController.h"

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
}

}  // namespace Tumbleworks
