#include "hud/HudTypes.h"

#include "hud/AutoSizeMenuItem.h"
#include "hud/UIGameplay.h"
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
    Platform::RegisterComponentType<UIGameplay>("UIGameplay");
    Platform::RegisterComponentType<AutoSizeMenuItem>("AutoSizeMenuItem");
}

}  // namespace Tumbleworks
