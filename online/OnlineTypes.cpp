#include "online/OnlineTypes.h"

#include "online/PopupDetailItemStore.h"
#include "online/PopupLogin.h"
#include "online/PopupQuestAccount.h"
#include "online/PopupStore.h"
#include "platform/core/ComponentRegistry.h"

namespace Tumbleworks {

void RegisterOnlineTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Platform::RegisterComponentType<PopupStore>("PopupStore");
    Platform::RegisterComponentType<PopupDetailItemStore>("PopupDetailItemStore");
    Platform::RegisterComponentType<PopupLogin>("PopupLogin");
    Platform::RegisterComponentType<PopupQuestAccount>("PopupQuestAccount");
}

}  // namespace Tumbleworks
