#include "world/WorldTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "playfield/PlayfieldTypes.h"
#include "world/BaseCathodeLight.h"

namespace Tumbleworks {

void RegisterWorldTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterPlayfieldTypes();  // the bases come first
    Platform::RegisterComponentType<BaseCathodeLight>("BaseCathodeLight");
}

}  // namespace Tumbleworks
