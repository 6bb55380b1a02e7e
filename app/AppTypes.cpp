#include "app/AppTypes.h"

#include "app/DemoBehaviours.h"
#include "framework/FrameworkTypes.h"
#include "services/ServicesTypes.h"

void RegisterAppTypes() {
    VexaFramework::RegisterFrameworkTypes();
    VexaFramework::RegisterServicesTypes();
    RegisterDemoTypes();
}
