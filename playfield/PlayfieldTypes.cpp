/*
 * Gives the play field's component classes to the platform's registry under their type names, each
 * name spelled like its class. One function does the work: it has the framework's types registered
 * first, then the play field's own, with BaseMaterialObject ahead of the material objects. A
 * static flag lets the first call through and turns later ones into no-ops, so callers need not
 * know whether another has registered already.
 */
#include "playfield/PlayfieldTypes.h"

#include "framework/FrameworkTypes.h"
#include "platform/core/ComponentRegistry.h"
#include "playfield/BaseMaterialObject.h"
#include "playfield/BaseObjectController.h"
#include "playfield/BrickwallController.h"
#include "playfield/GameplayMgr.h"
#include "playfield/GlassObjectController.h"
#include "playfield/ItemUIEventController.h"
#include "playfield/PartExcavatorController.h"
#include "playfield/PartObjectController.h"
#include "playfield/PivotScaleEventController.h"
#include "playfield/PopupConfirmDeleteFile.h"
#include "playfield/PopupConfirmOverride.h"
#include "playfield/PopupSaveGroupItem.h"
#include "playfield/RectMultilSelectController.h"
#include "playfield/SteelObjectController.h"
#include "playfield/TreeController.h"
#include "playfield/WoodBoxController.h"
#include "playfield/WoolSheepController.h"

namespace Tumbleworks {

void RegisterPlayfieldTypes() {
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so a call that comes back here during the registration returns
    // at once instead of registering again.
    registered = true;
    VexaFramework::RegisterFrameworkTypes();
    // The string is the key a type is registered under and the template argument the class behind
    // it; a component added to this list takes both, plus its header above.
    Platform::RegisterComponentType<GameplayMgr>("GameplayMgr");
    Platform::RegisterComponentType<BaseObjectController>("BaseObjectController");
    Platform::RegisterComponentType<RectMultilSelectController>("RectMultilSelectController");
    Platform::RegisterComponentType<ItemUIEventController>("ItemUIEventController");
    Platform::RegisterComponentType<PivotScaleEventController>("PivotScaleEventController");
    // Material objects (after their base).
    Platform::RegisterComponentType<BaseMaterialObject>("BaseMaterialObject");
    Platform::RegisterComponentType<SteelObjectController>("SteelObjectController");
    Platform::RegisterComponentType<GlassObjectController>("GlassObjectController");
    Platform::RegisterComponentType<BrickwallController>("BrickwallController");
    Platform::RegisterComponentType<TreeController>("TreeController");
    Platform::RegisterComponentType<WoodBoxController>("WoodBoxController");
    Platform::RegisterComponentType<PartObjectController>("PartObjectController");
    Platform::RegisterComponentType<PartExcavatorController>("PartExcavatorController");
    Platform::RegisterComponentType<WoolSheepController>("WoolSheepController");
    Platform::RegisterComponentType<PopupSaveGroupItem>("PopupSaveGroupItem");
    Platform::RegisterComponentType<PopupConfirmOverride>("PopupConfirmOverride");
    Platform::RegisterComponentType<PopupConfirmDeleteFile>("PopupConfirmDeleteFile");
}

}  // namespace Tumbleworks
