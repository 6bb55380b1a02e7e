/*
 * Looks the in-game screen up afresh on each call and falls back to one shared do-nothing object,
 * so callers need no null test.
 */
#include "playfield/IUIGameplay.h"

#include "framework/GameMgr.h"
#include "framework/UIMgr.h"

namespace Tumbleworks {

IUIGameplay& IUIGameplay::Current() {
    static IUIGameplay standIn;
    auto* game = VexaFramework::GameMgr::instance;
    if (game && game->uiMgr)
        if (auto* screen = dynamic_cast<IUIGameplay*>(game->uiMgr->uiGameplay.Get())) return *screen;
    return standIn;
}

}  // namespace Tumbleworks
