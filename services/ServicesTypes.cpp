/*
 * Registers component types by name; the flag is raised before the work starts, so even a nested
 * call returns without registering twice.
 */
#include "services/ServicesTypes.h"

#include "framework/FrameworkTypes.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/UiTypes.h"
#include "services/PopupRate.h"

namespace VexaFramework {

void RegisterServicesTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterFrameworkTypes();
    Platform::RegisterUiTypes();
    Platform::RegisterComponentType<PopupRate>("PopupRate");
}

}  // namespace VexaFramework
