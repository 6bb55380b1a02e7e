/*
 * Puts the screens' component classes into the component registry under string names. The play
 * field's and the online module's types go in first, then the screens' own, and a function-local
 * flag lets the whole sequence run a single time per process.
 */
#include "hud/HudTypes.h"

#include "hud/AutoSizeMenuItem.h"
#include "hud/ItemUITutorialType.h"
#include "hud/PopupServerMaintain.h"
#include "hud/PopupSettingGameplay.h"
#include "hud/RangeAimWeaponController.h"
#include "hud/UIControllHuman.h"
#include "hud/UIGameplay.h"
#include "hud/UIHome.h"
#include "hud/UITutorial.h"
#include "hud/VirtualJoystick.h"
#include "online/OnlineTypes.h"
#include "platform/core/ComponentRegistry.h"
#include "playfield/PlayfieldTypes.h"

namespace Tumbleworks {

void RegisterHudTypes() {
    static bool registered = false;
    if (registered) return;
    // Set before the calls below, so a registration that came back here would return at once
    // instead of starting over.
    registered = true;
    RegisterPlayfieldTypes();
    RegisterOnlineTypes();
    // The string is the key a type is registered under; renaming a class must leave it alone
    // unless the data using that key changes too.
    Platform::RegisterComponentType<UIHome>("UIHome");
    Platform::RegisterComponentType<UIGameplay>("UIGameplay");
    Platform::RegisterComponentType<AutoSizeMenuItem>("AutoSizeMenuItem");
    Platform::RegisterComponentType<PopupSettingGameplay>("PopupSettingGameplay");
    Platform::RegisterComponentType<UIControllHuman>("UIControllHuman");
    Platform::RegisterComponentType<VirtualJoystick>("VirtualJoystick");
    Platform::RegisterComponentType<RangeAimWeaponController>("RangeAimWeaponController");
    Platform::RegisterComponentType<UITutorial>("UITutorial");
    Platform::RegisterComponentType<ItemUITutorialType>("ItemUITutorialType");
    Platform::RegisterComponentType<PopupServerMaintain>("PopupServerMaintain");
}

}  // namespace Tumbleworks
