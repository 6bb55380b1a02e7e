/*
 * On waking, stores the replace confirmation in the UI manager, where the save popup looks it up.
 */
#include "playfield/PopupConfirmOverride.h"

#include "framework/GameMgr.h"
#include "framework/UIMgr.h"

namespace Tumbleworks {

void PopupConfirmOverride::Awake() {
    auto* game = VexaFramework::GameMgr::instance;
    if (game && game->uiMgr) game->uiMgr->popupConfirmOverride = this;
    BasePopupConfirm::Awake();
}

}  // namespace Tumbleworks
