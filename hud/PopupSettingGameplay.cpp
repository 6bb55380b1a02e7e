/*
 * Freezes play while the pause popup is open and offers two ways out. Enabling it stops time and
 * hides the banner; continuing hands the speed back to the toolbar, while quitting loads the home
 * scene at normal speed.
 */
#include "hud/PopupSettingGameplay.h"

#include "framework/GameMgr.h"
#include "framework/SceneMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "framework/UIMgr.h"
#include "framework/UltilsFuntion.h"
#include "hud/UIGameplay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "services/AdsMgr.h"
#include "services/PopupRate.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void PopupSettingGameplay::SetUIEvents() {
    BaseUI::SetUIEvents();
    TransformExtension::AddOnClickEventToButton(transform(), "bt_continue", [this] { OnClickContinue(); });
    TransformExtension::AddOnClickEventToButton(transform(), "bt_quit", [this] { OnClickQuit(); });
}

void PopupSettingGameplay::OnEnable() {
    BaseUI::OnEnable();
    // Changes only the time scale, not the toolbar's pause or slow-motion flags, so Resume can
    // still tell which speed to return to.
    UltilsFuntion::ChangeTimeScale(0);
    if (GameMgr* game = GameMgr::instance; game && game->adsMgr) game->adsMgr->HideBannerWithConfig();
}

void PopupSettingGameplay::OnClickContinue() {
    GameMgr* game = GameMgr::instance;
    // The toolbar's resume: the pause flag, its icon and the speed agree afterwards.
    auto* screen = game && game->uiMgr ? dynamic_cast<UIGameplay*>(game->uiMgr->uiGameplay.Get()) : nullptr;
    // Without a gameplay screen there are no toolbar flags to follow, so the speed simply goes
    // back to 1.
    if (screen) screen->toolbar.Resume();
    else UltilsFuntion::ChangeTimeScale(1);
    SimplePool::Despawn(gameObject());
    if (game && game->adsMgr) game->adsMgr->ShowBannerWithConfig();
}

void PopupSettingGameplay::OnClickQuit() {
    GameMgr* game = GameMgr::instance;
    PopupRate::TryShowOnQuit(Time::time());
    if (game && game->sceneMgr) game->sceneMgr->LoadSceneHome();
    // Takes back the 0 set in OnEnable, since nothing else on this path does; the slow-motion
    // speed is deliberately not restored here.
    UltilsFuntion::ChangeTimeScale(1);
    SimplePool::Despawn(gameObject());
    if (game && game->adsMgr)
        game->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General);
}

}  // namespace Tumbleworks
