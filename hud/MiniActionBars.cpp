/*
 * Builds a left and a right action bar for each item category ahead of time, then shows the pair
 * that fits the object being held. Build fills two dictionaries on the screen, one of bars by
 * category and one of buttons by category and action; showing and hiding only switch what is
 * already there. The screen's objectHolding links the two halves: Show sets it, Hide clears it,
 * and the button callbacks read it when they fire.
 */
#include "hud/MiniActionBars.h"

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/TransformExtension.h"
#include "framework/UltilsFuntion.h"
#include "hud/UIGameplay.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIAnimator.h"
#include "playfield/IBaseActionObject.h"
#include "playfield/IGeneralObject.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {

constexpr const char* kLeftBar = "UI/leftMenuAction";
constexpr const char* kRightBar = "UI/rightMenuAction";
// Build gives this name to the quick-hold button and ShowMenuMiniAction searches for it, so both
// must use the same constant.
constexpr const char* kQuickHoldName = "ActionQuickHold";

void SetActive(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

std::shared_ptr<const Template> Load(const char* path) {
    auto t = Resources::Load<Template>(path);
    if (t && t->valid()) return t;
    Log::Error(std::string("MiniActionBars: missing template ") + path);
    return nullptr;
}

// Zero offsets make the new bar's edges meet its anchors, so it fits the holder whatever offsets
// the template was saved with. Null when instantiation fails.
GameObject* Fill(const Template& prefab, Transform* holder) {
    GameObject* bar = Instantiator::Instantiate(prefab, holder->gameObject());
    if (RectTransform* rect = bar ? RectOf(bar) : nullptr) {
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    return bar;
}

}  // namespace

void MiniActionBars::Build() {
    RectTransform* holder = ui_.rectContainMiniAction.Get();
    GameMgr* game = GameMgr::instance;
    GameDataMgr* data = game ? game->gameDataMgr.get() : nullptr;
    // Child 0 of the holder takes the left bars and child 1 the right ones, so both must exist.
    // These checks come before anything is instantiated; on failure the dictionaries stay as they
    // were, and showing a category then finds no bars.
    if (!holder || holder->transform()->childCount() < 2 || !data || !ui_.itemActionPrefab) return;
    auto left = Load(kLeftBar);
    auto right = Load(kRightBar);
    if (!left || !right) return;
    Transform* leftHolder = holder->transform()->GetChild(0);
    Transform* rightHolder = holder->transform()->GetChild(1);
    for (const auto& [category, list] : data->dictMiniActionOfCategoryItem) {
        GameObject* rightBar = Fill(*right, rightHolder);
        GameObject* leftBar = Fill(*left, leftHolder);
        if (!rightBar || !leftBar) continue;
        for (ActionObjectType action : *list) {
            const GameDataMgr::DataAction& row = data->GetDataActionItem(action);
            auto sprite = UltilsFuntion::LoadSpriteFromPath(row.spritePath);
            // The loop visits the right bar first, so with both copies made slot 0 is the right
            // button and slot 1 the left.
            Transform* buttons[2] = {};
            int side = 0;
            for (GameObject* bar : {rightBar, leftBar}) {
                GameObject* item = Instantiator::Instantiate(*ui_.itemActionPrefab, bar);
                if (!item) continue;
                if (action == ActionObjectType::QuickHoldWeapon) item->name = kQuickHoldName;
                if (Transform* icon = TransformExtension::FindTransformRecursive(item->transform(), "icon"))
                    if (auto* image = icon->gameObject()->GetComponent<Image>()) {
                        image->sprite = sprite;
                        // An Image without a sprite is switched off rather than left to draw an
                        // empty box.
                        image->SetEnabled(sprite != nullptr);
                    }
                if (Transform* label = TransformExtension::FindTransformRecursive(item->transform(), "txt_item"))
                    label->gameObject()->SetActive(false);
                // Marks start hidden; ShowMenuMiniAction sets them from the held object's state
                // each time the bars appear.
                SetActive(UIGameplay::ActiveMark(item->transform()), false);
                CategoryItemType c = category;
                // The held object is read at the click: the bars outlive every object they serve.
                if (auto* button = item->GetComponent<Button>())
                    button->onClick.AddListener(
                        [this, c, action] { ui_.actionMenu.OnClickAction(c, action, ui_.objectHolding.Get()); });
                // Active also needs the press and the release, not just the click, so those two
                // events are forwarded separately, again with the object held at that moment.
                if (action == ActionObjectType::Active) {
                    EventTrigger& trigger = EventTrigger::On(*item);
                    trigger.AddEntry(EventTriggerType::PointerDown, [this, c, action](PointerEventData&) {
                        ui_.actionMenu.OnPointerDownAction(c, action, ui_.objectHolding.Get());
                    });
                    trigger.AddEntry(EventTriggerType::PointerUp, [this, c, action](PointerEventData&) {
                        ui_.actionMenu.OnPointerUpAction(c, action, ui_.objectHolding.Get());
                    });
                }
                buttons[side++] = item->transform();
            }
            // Swapped back to left, right, the same order as the bar pairs below, so first means
            // left in both dictionaries.
            ui_.dictButtonMiniActions[{category, action}] = {buttons[1], buttons[0]};
        }
        ui_.dictMenuMiniActions[category] = {leftBar, rightBar};
    }
}

// The target is stored before anything becomes visible, so a click on the new bars already finds
// it. Then all bars go off, the category's pair goes on, the marks are refreshed and the holder
// fades in. A category without bars leaves every bar off.
void MiniActionBars::ShowMenuMiniAction(CategoryItemType categoryItem, IBaseActionObject* baseActionObject,
                                        IGeneralObject* generalObject) {
    ui_.objectHolding = baseActionObject;
    for (auto& [category, bars] : ui_.dictMenuMiniActions) {
        SetActive(bars.first.Get(), false);
        SetActive(bars.second.Get(), false);
    }
    auto bars = ui_.dictMenuMiniActions.find(categoryItem);
    if (bars != ui_.dictMenuMiniActions.end()) {
        SetActive(bars->second.first.Get(), true);
        SetActive(bars->second.second.Get(), true);
        GameObject* leftBar = bars->second.first.Get();
        // Both bars are built from one action list, so finding the button in the left bar answers
        // for the right one too.
        if (generalObject && leftBar &&
            TransformExtension::FindTransformWithPath(leftBar->transform(), kQuickHoldName)) {
            auto hold = ui_.dictButtonMiniActions.find({categoryItem, ActionObjectType::QuickHoldWeapon});
            if (hold != ui_.dictButtonMiniActions.end()) {
                // Asked again on each show, because the same two buttons serve all objects of the
                // category.
                bool canHold = generalObject->IsHumanCanHold();
                if (Transform* b = hold->second.first.Get()) b->gameObject()->SetActive(canHold);
                if (Transform* b = hold->second.second.Get()) b->gameObject()->SetActive(canHold);
            }
        }
    }
    GameMgr* game = GameMgr::instance;
    GameDataMgr* data = game ? game->gameDataMgr.get() : nullptr;
    const std::vector<ActionObjectType>* list = nullptr;
    if (data)
        if (auto it = data->dictMiniActionOfCategoryItem.find(categoryItem);
            it != data->dictMiniActionOfCategoryItem.end())
            list = it->second;
    if (list && baseActionObject)
        for (ActionObjectType action : *list) {
            auto buttons = ui_.dictButtonMiniActions.find({categoryItem, action});
            if (buttons == ui_.dictButtonMiniActions.end()) continue;
            // The marks still carry the state of the last object shown, so each is set on or off
            // explicitly from this object's answer.
            bool on = baseActionObject->GetStateAction(action);
            SetActive(UIGameplay::ActiveMark(buttons->second.first.Get()), on);
            SetActive(UIGameplay::ActiveMark(buttons->second.second.Get()), on);
        }
    if (UIAnimator* animator = ui_.animatorMiniAction.Get()) {
        // Undoes the block that HideMenuMiniAction puts on touches; without it the bars would come
        // back visible but deaf.
        if (auto* group = animator->gameObject()->GetComponent<CanvasGroup>()) group->blocksRaycasts = true;
        animator->Play("Show");
    }
}

// The target is dropped first, even when there is no animator or the bars are already hidden, so a
// late callback passes null instead of the object just released.
void MiniActionBars::HideMenuMiniAction() {
    ui_.objectHolding = nullptr;
    UIAnimator* animator = ui_.animatorMiniAction.Get();
    if (!animator) return;
    GameObject* holder = animator->gameObject();
    // Playing Hide on hidden bars would show them for its fade, over the field a finger just
    // let go of; fading out, they take no touches either.
    if (!holder->activeSelf() || animator->currentState() == "Hide") return;
    if (auto* group = holder->GetComponent<CanvasGroup>()) group->blocksRaycasts = false;
    animator->Play("Hide");
}

}  // namespace Tumbleworks
