/*
 * Wires the gameplay screen's buttons to their actions and keeps icons, panels and game speed in
 * step with them. Bind connects the clicks; the handlers then act on the play field, the popups or
 * the screen's own members. Speed depends on two shared flags, isPauseGame and isSlowMotion, which
 * Resume, OnClickSlowMotion and ResetTimeState turn into a time scale. Opening the store goes
 * through an asynchronous-style callback: the server check answers into OnMaintainChecked, which
 * chooses the popup to show.
 */
#include "hud/Toolbar.h"

#include "framework/GameConfig.h"
#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/PopupMgr.h"
#include "framework/TransformExtension.h"
#include "framework/UIMgr.h"
#include "framework/UltilsFuntion.h"
#include "hud/PopupServerMaintain.h"
#include "hud/UIGameplay.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "playfield/GameplayMgr.h"
#include "playfield/PopupSaveGroupItem.h"
#include "services/AdsMgr.h"
#include "services/AnalyticsLogMgr.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {

constexpr Color kSlowTint{1, 0.92156863f, 0.015686275f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Searches the whole subtree, whereas Direct below follows a path from the parent. Direct suits
// names like "icon" that many buttons share. Both give null for a missing parent or child, which
// SetActive accepts.
GameObject* Find(const Transform* parent, std::string_view name) {
    Transform* t = parent ? TransformExtension::FindTransformRecursive(parent, name) : nullptr;
    return t ? t->gameObject() : nullptr;
}
GameObject* Direct(const Component* parent, std::string_view name) {
    Transform* t = parent ? TransformExtension::FindTransformWithPath(parent->transform(), name) : nullptr;
    return t ? t->gameObject() : nullptr;
}
void SetActive(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
bool Shown(const GameObject* g) { return g && g->activeSelf(); }

void BindButton(Button* button, std::function<void()> action) {
    if (button) button->onClick.AddListener(std::move(action));
}

void RequestInterstitial() {
    GameMgr* game = GameMgr::instance;
    if (game && game->adsMgr)
        game->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General);
}

GeneralVariables* Flags() {
    GameMgr* game = GameMgr::instance;
    return game ? game->generalVariables.get() : nullptr;
}

/// Tweens a button's x scale on the real clock, so the menus flip while the game stands still.
void FlipTo(Transform* button, float x) {
    if (!button) return;
    // A flip pressed again mid-turn replaces the running tween, so two tweens never pull the same
    // scale in opposite directions.
    Tweens::Kill(button);
    Tweens::ScaleX(button, x, Toolbar::kFlipSeconds).SetClock(TweenClock::Real);
}

}  // namespace

// The bottom-left buttons are searched by name; the others come from references the screen must
// have filled beforehand. A button that is missing is passed over. Listeners are added, not
// replaced, so binding twice would run each action twice and make the toggles cancel out.
void Toolbar::Bind() {
    UIGameplay& ui = ui_;
    Transform* bottomLeft = ui.goBottomLeft ? ui.goBottomLeft->transform() : nullptr;
    auto button = [](const Transform* parent, std::string_view name) {
        GameObject* g = Find(parent, name);
        return g ? g->GetComponent<Button>() : nullptr;
    };
    BindButton(button(bottomLeft, "bt_setting"), [this] { OnClickSetting(); });
    BindButton(button(bottomLeft, "bt_clearLiving"), [this] { OnClickClearLiving(); });
    BindButton(button(bottomLeft, "bt_clearAll"), [this] { OnClickClearAll(); });
    BindButton(button(bottomLeft, "bt_undo"), [this] { OnClickUndo(); });
    BindButton(ui.bt_ShowHideLeftContent.Get(), [this] { ShowLeftContent(!ui_.isShowingLeftContent); });
    BindButton(ui.bt_ShowHideAll.Get(), [this] { OnClickShowHideAll(); });
    BindButton(ui.bt_PauseResume.Get(), [this] { OnClickPauseResume(); });
    BindButton(ui.bt_slowMotion.Get(), [this] { OnClickSlowMotion(); });
    BindButton(ui.bt_flip.Get(), [this] { OnClickFlip(); });
    BindButton(ui.bt_ShowHideTabRight.Get(), [this] { OnClickShowHideTabRight(); });
    BindButton(ui.btAutoAttackAll.Get(), [this] { OnClickAutoAttackAll(); });
    BindButton(ui.btSave.Get(), [this] { OnClickSave(); });
    BindButton(ui.bt_store.Get(), [this] { OnClickStore(); });
}

void Toolbar::OnClickSetting() {
    if (GameMgr* game = GameMgr::instance; game && game->popupMgr)
        game->popupMgr->ShowPopup(UIName::PopupSettingGameplay, CanvasType::CanvasPopupGameplay);
}

void Toolbar::OnClickClearLiving() {
    RequestInterstitial();
    if (GameplayMgr* field = GameplayMgr::Current()) field->DestroyObjectSelected();
}

void Toolbar::OnClickClearAll() {
    RequestInterstitial();
    if (GameplayMgr* field = GameplayMgr::Current()) field->ClearEverything();
    // Runs even when there is no play field, so the screen is reset either way.
    ui_.ResetUI();
}

void Toolbar::OnClickUndo() {
    if (GameplayMgr* field = GameplayMgr::Current()) field->Undo();
}

// Takes the wanted state rather than toggling, so calling it twice with the same value is
// harmless. The arrow turns on the real clock to keep moving while time is stopped; the panel and
// the toggle jump straight to their places.
void Toolbar::ShowLeftContent(bool isShow) {
    UIGameplay& ui = ui_;
    if (Button* toggle = ui.bt_ShowHideLeftContent.Get()) {
        if (GameObject* icon = Direct(toggle, "icon")) {
            Tweens::Kill(icon->transform());
            Tweens::RotateLocal(icon->transform(), isShow ? 90.0f : -90.0f, kIconTurnSeconds)
                .SetEase(Ease::Linear)
                .SetClock(TweenClock::Real);
        }
        if (RectTransform* rect = RectOf(toggle)) {
            Vector2 p = rect->anchoredPosition();
            // Only x follows the panel; the toggle keeps the height given by the layout.
            rect->SetAnchoredPosition({isShow ? kToggleXShown : kToggleXHidden, p.y});
        }
    }
    if (RectTransform* left = ui.rectLeftContent.Get())
        left->SetAnchoredPosition(
            {static_cast<float>(isShow ? ui.targetXShowLeftContent : ui.targetXHideLeftContent), 0});
    ui.isShowingLeftContent = isShow;
    // The store button is shown and hidden together with the left panel.
    SetActive(ui.bt_store ? ui.bt_store->gameObject() : nullptr, isShow);
}

void Toolbar::OnClickShowHideAll() {
    RequestInterstitial();
    UIGameplay& ui = ui_;
    if (!ui.isShowingAllMenu) {
        ui.ShowAllMenu();
        return;
    }
    Transform* root = ui.transform();
    // bt_ShowHideAll is left out of this list, as it is the button that brings the rest back
    // through ShowAllMenu.
    for (const char* name : {"bt_autoAttackAll", "bt_PauseResume", "bt_SlowMotion", "bt_Shop", "left",
                             "containRightContent", "bt_ShowHideLeftContent", "bt_ShowHideTabRight"})
        SetActive(Find(root, name), false);
    ui.isShowingAllMenu = false;
    if (Button* all = ui.bt_ShowHideAll.Get()) {
        SetActive(Direct(all, "icon_show"), true);
        SetActive(Direct(all, "icon_hide"), false);
    }
}

// The icon names what a click will do: the pause icon while running, the resume icon while paused.
void Toolbar::SetPauseIcons(bool paused) {
    if (Button* pause = ui_.bt_PauseResume.Get()) {
        SetActive(Direct(pause, "icon_pause"), !paused);
        SetActive(Direct(pause, "icon_resume"), paused);
    }
}

void Toolbar::SetSlowMotionTint(bool on) {
    if (Button* slow = ui_.bt_slowMotion.Get())
        if (GameObject* icon = Direct(slow, "icon"))
            if (auto* image = icon->GetComponent<Image>()) image->color = on ? kSlowTint : kWhite;
}

// Also called by the settings popup when the game was never paused from the toolbar; then no event
// is sent, but the speed is still restored. With isSlowMotion set the scale becomes
// TimeScaleSlowMotion, otherwise 1. If the toolbar pause was on, continuing from the popup ends
// that pause too.
void Toolbar::Resume() {
    GameMgr* game = GameMgr::instance;
    GeneralVariables* flags = Flags();
    if (!game || !flags) return;
    // Must come before the flag is cleared, since the flag decides whether there is a pause to
    // announce.
    if (flags->isPauseGame && game->gameEvents) game->gameEvents->onResumeGame.Invoke();
    flags->isPauseGame = false;
    UltilsFuntion::ChangeTimeScale(flags->isSlowMotion ? GameConfig::TimeScaleSlowMotion : 1.0f);
    SetPauseIcons(false);
}

void Toolbar::OnClickPauseResume() {
    GameMgr* game = GameMgr::instance;
    GeneralVariables* flags = Flags();
    if (!game || !flags || !game->gameEvents) return;
    if (flags->isPauseGame) {
        Resume();
        return;
    }
    // This branch writes neither isPauseGame nor the time scale itself; it raises the event and
    // swaps the icons. The next click resumes only if the flag has been set by then.
    game->gameEvents->onPauseGame.Invoke();
    SetPauseIcons(true);
}

void Toolbar::OnClickSlowMotion() {
    GeneralVariables* flags = Flags();
    if (!flags) return;
    flags->isSlowMotion = !flags->isSlowMotion;
    SetSlowMotionTint(flags->isSlowMotion);
    // During a pause only the flag and the tint change, as setting a speed here would start the
    // game again; Resume applies the choice later.
    if (!flags->isPauseGame)
        UltilsFuntion::ChangeTimeScale(flags->isSlowMotion ? GameConfig::TimeScaleSlowMotion : 1.0f);
}

// Unlike Resume, this drops slow motion as well, and it resets the icons, the tint and the speed
// even when the flags are not available.
void Toolbar::ResetTimeState() {
    GameMgr* game = GameMgr::instance;
    GeneralVariables* flags = Flags();
    if (flags) {
        // Objects that stood still for the pause hear that play goes on.
        if (flags->isPauseGame && game && game->gameEvents) game->gameEvents->onResumeGame.Invoke();
        flags->isPauseGame = false;
        flags->isSlowMotion = false;
    }
    SetPauseIcons(false);
    SetSlowMotionTint(false);
    UltilsFuntion::ChangeTimeScale(1);
}

void Toolbar::OnClickFlip() {
    AnalyticsLogMgr::FireBaseLogEvent("FlipItemInMenu");
    UIGameplay& ui = ui_;
    // While the new-items menu is shown, the flip applies to its buttons alone and the category
    // flags stay untouched.
    if (Shown(ui.goMenuNewItem.Get())) {
        // The scale is chosen from the old flag, which is inverted only afterwards: not flipped
        // yet means going to -1, and the next click returns to 1.
        for (auto& [id, button] : ui.dictNewItems) FlipTo(button.Get(), ui.isFlipedTabNew ? 1.0f : -1.0f);
        ui.isFlipedTabNew = !ui.isFlipedTabNew;
        // The selected item takes the new direction only if it is one of the buttons just flipped;
        // a selection made in another menu keeps its own.
        if (ui.dictNewItems.count(ui.lastWeaponSelected.first)) ui.isFlipSelectedItem = ui.isFlipedTabNew;
        return;
    }
    // A category not seen before is inserted as false, so its first flip gives true and its
    // buttons turn to -1.
    bool flipped = !ui.categoryFlipStatus[ui.categorySelected];
    ui.categoryFlipStatus[ui.categorySelected] = flipped;
    auto group = ui.dictMenuGroupItems.find(ui.categorySelected);
    if (Transform* grid = group != ui.dictMenuGroupItems.end() ? group->second.grid.Get() : nullptr)
        for (int i = 0; i < grid->childCount(); ++i) FlipTo(grid->GetChild(i), flipped ? -1.0f : 1.0f);
    ui.isFlipSelectedItem = flipped;
}

void Toolbar::OnClickShowHideTabRight() {
    GameObject* right = ui_.goContainRightContent.Get();
    if (!right) return;
    right->SetActive(!right->activeSelf());
    if (Button* toggle = ui_.bt_ShowHideTabRight.Get())
        if (GameObject* icon = Direct(toggle, "icon")) {
            // A turn still running would overwrite the angle set on the next line.
            Tweens::Kill(icon->transform());
            icon->transform()->SetLocalRotationZ(right->activeSelf() ? 0.0f : 180.0f);
        }
}

void Toolbar::OnClickAutoAttackAll() {
    Button* button = ui_.btAutoAttackAll.Get();
    GameObject* mark = Direct(button, "active");
    if (!mark) return;
    // The mark's visibility is the on/off state itself; no separate flag is kept, and the field is
    // told the value just set.
    mark->SetActive(!mark->activeSelf());
    if (GameplayMgr* field = GameplayMgr::Current()) field->AutoAttackAll(mark->activeSelf());
}

void Toolbar::OnClickSave() {
    GameplayMgr* field = GameplayMgr::Current();
    GameMgr* game = GameMgr::instance;
    if (!field || !game || !game->popupMgr) return;
    bool any = false;
    // The selection can hold references to objects that are gone, so a non-empty list is not
    // enough: at least one entry must still exist.
    for (const auto& s : field->multilObjectSelected) any = any || GameplayMgr::Exists(s.Get());
    if (!any) return;
    game->popupMgr->ShowPopup(UIName::PopupSaveGroupItem, CanvasType::CanvasPopupGameplay);
    // Looked up after ShowPopup, so that a popup created by that call can be found.
    if (auto* popup = dynamic_cast<PopupSaveGroupItem*>(game->uiMgr->popupSaveGroupItem.Get()))
        popup->SetDefaultNameFile();
}

void Toolbar::OnClickStore() {
    GameMgr* game = GameMgr::instance;
    if (!game || !game->serverMgr) return;
    // The callback holds a Ref instead of this, so an answer that arrives after the screen is
    // destroyed finds null and does nothing.
    Ref<UIGameplay> self = &ui_;
    game->serverMgr->CheckMaintainServer(
        [self](std::optional<ServerMgr::FormDataMaintain> notice) {
            if (UIGameplay* screen = self.Get()) screen->toolbar.OnMaintainChecked(notice);
        },
        -1);
}

// An empty notice opens nothing, neither the store nor the maintenance popup. Otherwise the
// maintain flag decides between the two.
void Toolbar::OnMaintainChecked(const std::optional<ServerMgr::FormDataMaintain>& notice) {
    GameMgr* game = GameMgr::instance;
    if (!notice || !game || !game->popupMgr) return;
    if (!notice->maintain) {
        game->popupMgr->ShowPopup(UIName::PopupStore, CanvasType::CanvasPopupGameplay);
        return;
    }
    game->popupMgr->ShowPopup(UIName::PopupMaintain, CanvasType::CanvasPopupGeneral);
    // The popup registers itself on the UI manager when it wakes, so it has to be shown before it
    // can be found here and filled.
    if (auto* popup = dynamic_cast<PopupServerMaintain*>(game->uiMgr->popupServerMaintain.Get()))
        popup->SetInfo(*notice);
}

}  // namespace Tumbleworks
