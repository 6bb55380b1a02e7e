/*
 * Switches the game between home and play by setting the shared home flag, swapping canvases and
 * popups, and replacing the Back key watcher. Both loads reset the time scale and stop the old
 * watchers before starting their own, so one watcher runs at a time. The gameplay manager is told
 * after the screens have been swapped, and is skipped while none is set.
 */
#include "framework/SceneMgr.h"

#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/IGameServices.h"
#include "framework/IGameplayMgr.h"
#include "framework/PopupMgr.h"
#include "framework/TimeMgr.h"
#include "framework/UltilsFuntion.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/routine/Routines.h"

using namespace Platform;

namespace VexaFramework {

void SceneMgr::LoadSceneHome() {
    GeneralVariables::isInHome = true;
    UltilsFuntion::ChangeTimeScale(1);
    PopupMgr& popups = *gameMgr->popupMgr;
    popups.ActiveCanvasHome();
    popups.DeactiveCanvasGameplay();
    popups.ShowPopup(UIName::UIHome, CanvasType::CanvasMainHome);
    popups.HidePopUp(UIName::UIGameplay);
    popups.HidePopUp(UIName::UITutorial);
    // Stops both watchers, the home one included: a second LoadSceneHome would otherwise leave two
    // loops reading Escape.
    StopWatchers();
    corouCheckInputHome = gameMgr->StartRoutine(CheckInputHome());
    if (IGameplayMgr* gameplay = gameMgr->gameplayMgr.Get()) gameplay->ResetGame();
    GameMgr::services->HideBannerWithConfig(*gameMgr);
}

void SceneMgr::LoadGameplay() {
    GeneralVariables::isInHome = false;
    UltilsFuntion::ChangeTimeScale(1);
    TimeMgr::lastTimeShowInter = Time::time();
    PopupMgr& popups = *gameMgr->popupMgr;
    popups.ActiveCanvasGameplay();
    popups.DeactiveCanvasHome();
    popups.HidePopUp(UIName::UIHome);
    popups.ShowPopup(UIName::UIGameplay, CanvasType::CanvasGameplay);
    StopWatchers();
    corouCheckInputGameplay = gameMgr->StartRoutine(CheckInputGameplay());
    if (IGameplayMgr* gameplay = gameMgr->gameplayMgr.Get())
        gameplay->EnterGame(gameMgr->generalVariables->mapSelected);
}

void SceneMgr::StopWatchers() {
    Routines::Stop(corouCheckInputGameplay);
    Routines::Stop(corouCheckInputHome);
    corouCheckInputGameplay = {};
    corouCheckInputHome = {};
}

Routine SceneMgr::CheckInputHome() {
    // A press within the first 0.2 seconds is missed, so one made during the switch does not also
    // quit the app.
    co_await WaitForSeconds(kBackKeyDelay);
    for (;;) {
        if (Input::GetKeyDown(Key::Escape)) {
            Log::Info("Back key on the home screen: quit");
            Engine::Get().Quit();
        }
        // Waiting a frame per pass is what gives control back; without it the loop would hang the
        // game.
        co_await NextFrame();
    }
}

Routine SceneMgr::CheckInputGameplay() {
    co_await WaitForSeconds(kBackKeyDelay);
    // In play the Back key does nothing; the watcher only holds its place.
    for (;;) co_await NextFrame();
}

}  // namespace VexaFramework
