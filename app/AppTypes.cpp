/*
 * Fills the component registry through one registration function per folder, with the
 * demonstration types last. Main runs it before parsing the options, so the types are registered
 * by the time a scene is built.
 */
#include "app/AppTypes.h"

#include "app/DemoBehaviours.h"
#include "framework/FrameworkTypes.h"
#include "hud/HudTypes.h"
#include "humans/HumansTypes.h"
#include "playfield/PlayfieldTypes.h"
#include "services/ServicesTypes.h"
#include "weapons/WeaponsTypes.h"
#include "world/WorldTypes.h"

void RegisterAppTypes() {
    VexaFramework::RegisterFrameworkTypes();
    VexaFramework::RegisterServicesTypes();
    Tumbleworks::RegisterPlayfieldTypes();
    Tumbleworks::RegisterHudTypes();
    Tumbleworks::RegisterWorldTypes();
    Tumbleworks::RegisterHumansTypes();
    Tumbleworks::RegisterWeaponsTypes();
    RegisterDemoTypes();
}
