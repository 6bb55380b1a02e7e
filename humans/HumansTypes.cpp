#include "humans/HumansTypes.h"

#include "humans/BaseBodyPartController.h"
#include "humans/ClothesPartController.h"
#include "humans/HumanController.h"
#include "platform/core/ComponentRegistry.h"
#include "playfield/PlayfieldTypes.h"

namespace Tumbleworks {

void RegisterHumansTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterPlayfieldTypes();
    Platform::RegisterComponentType<HumanController>("HumanController");
    Platform::RegisterComponentType<BaseBodyPartController>("BaseBodyPartController");
    Platform::RegisterComponentType<ClothesPartController>("ClothesPartController");
}

}  // namespace Tumbleworks
