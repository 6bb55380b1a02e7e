/*
 * Runs the panel shown while the player controls one human: it registers itself with the UI
 * manager, looks up the mark of the action button, and turns taps into calls on the selected
 * human. The selection is fetched again at each tap instead of being kept in a field, and the mark
 * is redrawn from what the action call returns, not from a flag held here.
 */
#include "hud/UIControllHuman.h"

#include "framework/GameMgr.h"
#include "framework/PopupMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "framework/UIMgr.h"
#include "hud/HumanControll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "playfield/GameplayMgr.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void UIControllHuman::Awake() {
    BaseUI::Awake();
    GameMgr* game = GameMgr::instance;
    if (game && game->uiMgr) game->uiMgr->uiControllHuman = this;
}

void UIControllHuman::GetAllComponents() {
    BaseUI::GetAllComponents();
    Transform* button = TransformExtension::FindTransformRecursive(transform(), "bt_active");
    Transform* mark = button ? TransformExtension::FindTransformWithPath(button, "active") : nullptr;
    goActive = mark ? mark->gameObject() : nullptr;
    if (!goActive) Log::Error("UIControllHuman: the layout has no \"active\" under \"bt_active\"");
}

void UIControllHuman::SetUIEvents() {
    BaseUI::SetUIEvents();
    TransformExtension::AddOnClickEventToButton(transform(), "bt_close", [this] { OnClickClose(); });
    TransformExtension::AddOnClickEventToButton(transform(), "bt_jump", [this] { OnClickJump(); });
    TransformExtension::AddOnClickEventToButton(transform(), "bt_active", [this] { OnClickActive(); });
}

// The in-game screen is shown first and this panel goes back to the pool last. When the popup
// manager or the screen can't be had, the method ends early with the panel still up and the camera
// still following.
void UIControllHuman::OnClickClose() {
    GameMgr* game = GameMgr::instance;
    if (!game || !game->popupMgr || !game->popupMgr->ShowPopup(UIName::UIGameplay, CanvasType::CanvasGameplay))
        return;  // never left without a screen
    if (GameplayMgr* field = GameplayMgr::Current()) field->DisableCamFollow();
    SimplePool::Despawn(gameObject());
}

void UIControllHuman::OnClickJump() { HumanControll::OfSelected().Jump(); }

void UIControllHuman::OnClickActive() {
    HumanControll controls = HumanControll::OfSelected();
    if (!controls.exists()) return;
    bool on = controls.DirectActive();
    if (GameObject* mark = goActive.Get()) mark->SetActive(on);
}

}  // namespace Tumbleworks
