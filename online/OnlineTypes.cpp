/*
 * Binds nine popup component classes to type names, each under a string equal to its class name.
 * The first call does the work and later calls return at once, so asking again is harmless.
 */
#include "online/OnlineTypes.h"

#include "online/PopupAccount.h"
#include "online/PopupChangePassword.h"
#include "online/PopupDetailItemStore.h"
#include "online/PopupLogin.h"
#include "online/PopupQuestAccount.h"
#include "online/PopupReport.h"
#include "online/PopupRewardGeneral.h"
#include "online/PopupShop.h"
#include "online/PopupStore.h"
#include "platform/core/ComponentRegistry.h"

namespace Tumbleworks {

void RegisterOnlineTypes() {
    // Check and set are not synchronised, so calls must come from one thread. The flag is up
    // before the first registration.
    static bool registered = false;
    if (registered) return;
    registered = true;
    Platform::RegisterComponentType<PopupStore>("PopupStore");
    Platform::RegisterComponentType<PopupDetailItemStore>("PopupDetailItemStore");
    Platform::RegisterComponentType<PopupLogin>("PopupLogin");
    Platform::RegisterComponentType<PopupQuestAccount>("PopupQuestAccount");
    Platform::RegisterComponentType<PopupReport>("PopupReport");
    Platform::RegisterComponentType<PopupRewardGeneral>("PopupRewardGeneral");
    Platform::RegisterComponentType<PopupShop>("PopupShop");
    Platform::RegisterComponentType<PopupAccount>("PopupAccount");
    Platform::RegisterComponentType<PopupChangePassword>("PopupChangePassword");
}

}  // namespace Tumbleworks
