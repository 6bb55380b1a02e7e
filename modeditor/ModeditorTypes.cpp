/*
 * Makes the mod editor's component classes known to the component registry, each under a fixed
 * text name. One function does it: it has the playfield types registered first, then adds its own.
 */
#include "modeditor/ModeditorTypes.h"

#include "modeditor/BodyPartMod.h"
#include "modeditor/BoxColliderVisualize.h"
#include "modeditor/CapsuleColliderVisualize.h"
#include "modeditor/CircleColliderVisualize.h"
#include "modeditor/PanelColorController.h"
#include "modeditor/UIChooseTemplate.h"
#include "modeditor/UIModEditor.h"
#include "modeditor/UIScreenMobData.h"
#include "platform/core/ComponentRegistry.h"
#include "playfield/PlayfieldTypes.h"

namespace Tumbleworks {

void RegisterModeditorTypes() {
    static bool registered = false;
    // The flag is set before the registrations start, so a second call, even one made while
    // RegisterPlayfieldTypes is still running, returns at once and none of the names below is
    // registered twice.
    if (registered) return;
    registered = true;
    RegisterPlayfieldTypes();  // the bases come first
    Platform::RegisterComponentType<BasePartMod>("BasePartMod");
    Platform::RegisterComponentType<BodyPartMod>("BodyPartMod");
    Platform::RegisterComponentType<BoxColliderVisualize>("BoxColliderVisualize");
    Platform::RegisterComponentType<CircleColliderVisualize>("CircleColliderVisualize");
    Platform::RegisterComponentType<CapsuleColliderVisualize>("CapsuleColliderVisualize");
    Platform::RegisterComponentType<PanelColorController>("PanelColorController");
    Platform::RegisterComponentType<UIScreenMobData>("UIScreenMobData");
    Platform::RegisterComponentType<UIChooseTemplate>("UIChooseTemplate");
    Platform::RegisterComponentType<UIModEditor>("UIModEditor");
}

}  // namespace Tumbleworks
