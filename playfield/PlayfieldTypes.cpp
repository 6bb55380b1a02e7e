#include "playfield/PlayfieldTypes.h"

#include "framework/FrameworkTypes.h"
#include "platform/core/ComponentRegistry.h"
#include "playfield/BaseObjectController.h"
#include "playfield/GameplayMgr.h"
#include "playfield/ItemUIEventController.h"
#include "playfield/PivotScaleEventController.h"
#include "playfield/PopupConfirmDeleteFile.h"
#include "playfield/PopupConfirmOverride.h"
#include "playfield/PopupSaveGroupItem.h"
#include "playfield/RectMultilSelectController.h"

namespace Tumbleworks {

void RegisterPlayfieldTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    VexaFramework::RegisterFrameworkTypes();
    Platform::RegisterComponentType<GameplayMgr>("GameplayMgr");
    Platform::RegisterComponentType<BaseObjectController>("BaseObjectController");
    Platform::RegisterComponentType<RectMultilSelectController>("RectMultilSelectController");
    Platform::RegisterComponentType<ItemUIEventController>("ItemUIEventController");
    Platform::RegisterComponentType<PivotScaleEventController>("PivotScaleEventController");
    Platform::RegisterComponentType<PopupSaveGroupItem>("PopupSaveGroupItem");
    Platform::RegisterComponentType<PopupConfirmOverride>("PopupConfirmOverride");
    Platform::RegisterComponentType<PopupConfirmDeleteFile>("PopupConfirmDeleteFile");
}

}  // namespace Tumbleworks
