#include "humans/HumansTypes.h"

#include "humans/BaseBodyPartController.h"
#include "humans/BloodSplashController.h"
#include "humans/BodyPartShin.h"
#include "humans/BodyPartTomato.h"
#include "humans/ClothesPartController.h"
#include "humans/HumanController.h"
#include "humans/RespiratorMaskController.h"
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
    Platform::RegisterComponentType<BodyPartTomato>("BodyPartTomato");
    Platform::RegisterComponentType<BodyPartShin>("BodyPartShin");
    Platform::RegisterComponentType<BloodSplashController>("BloodSplashController");
    Platform::RegisterComponentType<RespiratorMaskController>("RespiratorMaskController");
}

}  // namespace Tumbleworks
