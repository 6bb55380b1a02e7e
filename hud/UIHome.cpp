/*
 * Runs the home screen: it wires one click handler per map tile and one for the mod button, and
 * shortly after creation fills a row with tiles for the new items. A map click stores the chosen
 * index and starts the gameplay load; the mod click opens a popup; both then despawn this screen.
 * GetAllComponents has to run before SetUIEvents and LoadNewItem, because both work on transforms
 * that it finds.
 */
#include "hud/UIHome.h"

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/PopupMgr.h"
#include "framework/SceneMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "framework/UIMgr.h"
#include "framework/UltilsFuntion.h"
#include "hud/ItemIcon.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/AnalyticsLogMgr.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void UIHome::Awake() {
    GameMgr* game = GameMgr::instance;
    if (game && game->uiMgr) game->uiMgr->uiHome = this;
    BaseUI::Awake();
    // The wait runs on the game manager, so a screen closed within it still gets its row.
    if (!game) return;
    // The callback may outlive this object, so it holds a Ref and does nothing when the screen is
    // gone by then.
    Ref<UIHome> self = this;
    game->DelayActionUseCoroutine(kDelayLoadNewItem, [self] {
        if (UIHome* home = self.Get()) home->LoadNewItem();
    });
}

void UIHome::GetAllComponents() {
    BaseUI::GetAllComponents();
    trContentNewItem = TransformExtension::FindTransformRecursive(transform(), "ContentNewItem");
    trContainMap = TransformExtension::FindTransformRecursive(transform(), "containMap");
}

void UIHome::SetUIEvents() {
    BaseUI::SetUIEvents();
    TransformExtension::AddOnClickEventToButton(transform(), "bt_mod", [this] { OnClickMod(); });
    Transform* maps = trContainMap.Get();
    if (!maps) {
        Log::Error("UIHome: the layout has no \"containMap\"");
        return;
    }
    // The map number is the tile's position among the children. A child without a Button still
    // uses up its number, so reordering the children changes which map each tile opens. Each
    // handler captures its own copy of i.
    for (int i = 0; i < maps->childCount(); ++i) {
        GameObject* tile = maps->GetChild(i)->gameObject();
        if (auto* button = tile->GetComponent<Button>()) button->onClick.AddListener([this, i] { OnClickMap(i); });
        if (Transform* mark = TransformExtension::FindTransformRecursive(tile->transform(), "active"))
            mark->gameObject()->SetActive(false);
    }
}

void UIHome::OnClickMod() {
    AnalyticsLogMgr::FireBaseLogEvent("ModEditorEvent_Enter");
    GameMgr* game = GameMgr::instance;
    // Home stays when the library cannot be shown (its toast says so).
    if (!game || !game->popupMgr || !game->popupMgr->ShowPopup(UIName::UIScreenMobData, CanvasType::CanvasPopupHome))
        return;
    SimplePool::Despawn(gameObject());
}

void UIHome::OnClickMap(int indexMap) {
    GameMgr* game = GameMgr::instance;
    if (!game) return;
    // Stored before the load is requested, so whatever runs during the load already finds the
    // chosen map.
    game->generalVariables->mapSelected = indexMap;
    game->sceneMgr->LoadGameplay();
    SimplePool::Despawn(gameObject());
}

// Runs its body once. The flag is set before the checks, so a call that finds no data manager, row
// or template uses up the single attempt too, and later calls cannot add the tiles a second time.
void UIHome::LoadNewItem() {
    if (newItemLoaded_) return;
    newItemLoaded_ = true;
    GameMgr* game = GameMgr::instance;
    Transform* row = trContentNewItem.Get();
    if (!game || !game->gameDataMgr || !row) return;
    auto tile = Resources::Load<Template>(kItemNewPrefabPath);
    if (!tile || !tile->valid()) {
        Log::Error(std::string("UIHome: no new-item tile template ") + kItemNewPrefabPath);
        return;
    }
    for (ObjectID id : game->gameDataMgr->newItems) {
        GameObject* item = Instantiator::Instantiate(*tile, row->gameObject());
        if (!item) continue;
        if (Transform* tag = TransformExtension::FindTransformRecursive(item->transform(), "tagnew"))
            tag->gameObject()->SetActive(true);
        Transform* icon = TransformExtension::FindTransformRecursive(item->transform(), "icon");
        Image* image = icon ? icon->gameObject()->GetComponent<Image>() : nullptr;
        const GameDataMgr::DataItem* data = game->gameDataMgr->FindDataItem(id);
        // The tile itself stays in the row, with its tag on, even when it has no \"icon\" image to
        // fill.
        if (!image) continue;
        // An item not drawn yet shows its category's glyph rather than a blank square.
        image->sprite = data ? ItemIcon::Of(*data) : nullptr;
        // An id without a data row gets a null sprite, and its image is switched off.
        image->SetEnabled(image->sprite != nullptr);
    }
}

}  // namespace Tumbleworks
