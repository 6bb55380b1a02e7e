/*
 * Pausing sets the shared pause flag and freezes game time; resuming clears it and puts the time
 * scale back to 1, whatever it was before the pause.
 */
#include "framework/GameEvents.h"

#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/UltilsFuntion.h"

namespace VexaFramework {

GameEvents::GameEvents(GameMgr* owner) : gameMgr(owner) {
    // Both handlers capture this, so a copied or moved GameEvents would still call into the
    // original object.
    onPauseGame.Add([this] { OnPauseGame(); });
    onResumeGame.Add([this] { OnResumeGame(); });
}

void GameEvents::OnPauseGame() {
    if (gameMgr && gameMgr->generalVariables) gameMgr->generalVariables->isPauseGame = true;
    UltilsFuntion::ChangeTimeScale(0);
}

void GameEvents::OnResumeGame() {
    if (gameMgr && gameMgr->generalVariables) gameMgr->generalVariables->isPauseGame = false;
    UltilsFuntion::ChangeTimeScale(1);
}

}  // namespace VexaFramework
