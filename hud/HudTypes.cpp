#include "hud/HudTypes.h"

#include "hud/UIHome.h"
#include "platform/core/ComponentRegistry.h"
#include "playfield/PlayfieldTypes.h"

namespace Tumbleworks {

void RegisterHudTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterPlayfieldTypes();
    Platform::RegisterComponentType<UIHome>("UIHome");
}

}  // namespace Tumbleworks
