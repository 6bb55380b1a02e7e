/*
 * Subscribes the object to the game's reset event for as long as the component exists, so that
 * each reset hands it to SimplePool.
 */
#include "playfield/AutoDespawnLeaveGame.h"

#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/SimplePool.h"

namespace Tumbleworks {

void AutoDespawnLeaveGame::Awake() {
    auto* game = VexaFramework::GameMgr::instance;
    if (game && game->gameEvents) resetToken_ = game->gameEvents->onResetGame.Add([this] { Despawn(); });
}

void AutoDespawnLeaveGame::OnDestroy() {
    auto* game = VexaFramework::GameMgr::instance;
    // The handler captures this, so it must not outlive the component.
    if (game && game->gameEvents) game->gameEvents->onResetGame.Remove(resetToken_);
}

void AutoDespawnLeaveGame::Despawn() { VexaFramework::SimplePool::Despawn(gameObject()); }

}  // namespace Tumbleworks
