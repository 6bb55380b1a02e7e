/*
 * Makes the delete confirmation known to the UI manager as it wakes, then runs the base's Awake.
 */
#include "playfield/PopupConfirmDeleteFile.h"

#include "framework/GameMgr.h"
#include "framework/UIMgr.h"

namespace Tumbleworks {

void PopupConfirmDeleteFile::Awake() {
    auto* game = VexaFramework::GameMgr::instance;
    if (game && game->uiMgr) game->uiMgr->popupConfirmDeleteFile = this;
    BasePopupConfirm::Awake();
}

}  // namespace Tumbleworks
