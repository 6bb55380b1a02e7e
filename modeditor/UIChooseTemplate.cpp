/*
 * Builds the screen on which the player picks what a new mod is based on, and opens the editor
 * with the choice. LoadPrefab gets the two layout templates, and GetAllComponents first sorts the
 * usable table rows into dictModItem, then creates a group per category and a button per row. A
 * press ends in OnClickItemMod, which hands the chosen id to the editor through its static fields.
 * The templates have to be loaded before the list is built, or the list stays empty.
 */
#include "modeditor/UIChooseTemplate.h"

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/PopupMgr.h"
#include "framework/PrefabConfig.h"
#include "framework/PrefabsMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "framework/UIMgr.h"
#include "framework/UltilsFuntion.h"
#include "modeditor/UIModEditor.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "playfield/ItemUIEventController.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {

/// Whether the template's file is there, asked before loading so that a template still to come
/// costs one line, not a missing-template error.
bool HasModTemplate(ObjectID id) {
    // An id that has no entry in the path table counts as having no template, the same as an entry
    // whose file is absent.
    for (const auto& [key, path] : PrefabConfig::ModTemplatePath())
        if (key == id) return !Resources::FindFile(path, {".json"}).empty();
    return false;
}

}  // namespace

void UIChooseTemplate::LoadPrefab() {
    BaseUI::LoadPrefab();
    auto load = [](const char* path) {
        auto t = Resources::Load<Template>(path);
        // A template that loads but is not valid is treated like a missing one, so the null check
        // in GetAllComponents covers both cases.
        if (t && t->valid()) return std::shared_ptr<const Template>(t);
        Log::Error(std::string("UIChooseTemplate: missing template ") + path);
        return std::shared_ptr<const Template>();
    };
    categoryModPrefab = load("UI/CategoryModPrefab");
    itemPrefab = load("UI/ItemPrefab");
}

void UIChooseTemplate::GetAllComponents() {
    BaseUI::GetAllComponents();
    TransformExtension::AddOnClickEventToButton(transform(), "bt_close", [this] {
        GameMgr* game = GameMgr::instance;
        // The library screen is asked for before this one goes back to the pool.
        if (game && game->popupMgr) game->popupMgr->ShowPopup(UIName::UIScreenMobData, CanvasType::CanvasPopupHome);
        SimplePool::Despawn(gameObject());
    });
    Transform* content = TransformExtension::FindTransformRecursive(transform(), "Content");
    GameMgr* game = GameMgr::instance;
    if (!content || !game || !game->gameDataMgr || !game->prefabMgr || !categoryModPrefab || !itemPrefab) {
        if (!content) Log::Error("UIChooseTemplate: the layout has no \"Content\"");
        return;
    }
    // First pass: collect the ids by category, without creating objects, so a category whose rows
    // are all left out gets no empty group. Rows of categories X, Y, X with ids 1, 2, 3 give X
    // with 1 and 3, then Y with 2.
    for (const auto& row : game->gameDataMgr->dataWeapons) {
        if (!row.isCanModEditor) continue;
        std::shared_ptr<const Template> modTemplate;
        if (HasModTemplate(row.id)) modTemplate = game->prefabMgr->GetModTemplatePrefab(row.id);
        // Templates land with their characters and guns; until then their row stays out.
        if (!modTemplate) {
            Log::Warning("UIChooseTemplate: no mod template for " + EnumName(row.id) + " yet, left out");
            continue;
        }
        auto group = std::find_if(dictModItem.begin(), dictModItem.end(),
                                  [&](const auto& g) { return g.first == row.groupType; });
        if (group == dictModItem.end()) {
            dictModItem.push_back({row.groupType, {}});
            // push_back may move the vector's storage, which makes the old iterator invalid, so it
            // is taken again from the end.
            group = dictModItem.end() - 1;
        }
        group->second.push_back(row.id);
    }
    for (const auto& [category, ids] : dictModItem) {
        GameObject* group = Instantiator::Instantiate(*categoryModPrefab, content->gameObject());
        if (Transform* label = TransformExtension::FindTransformRecursive(group->transform(), "txt_category"))
            if (auto* text = label->gameObject()->GetComponent<Text>()) text->SetText(EnumName(category));
        // If the group layout has no "content" child, the items go directly below the group.
        Transform* items = TransformExtension::FindTransformRecursive(group->transform(), "content");
        for (ObjectID id : ids) {
            GameObject* item =
                Instantiator::Instantiate(*itemPrefab, (items ? items : group->transform())->gameObject());
            // The in-game tile's press would tell the play field an item was taken.
            if (auto* events = item->GetComponent<ItemUIEventController>()) events->SetEnabled(false);
            if (Transform* icon = TransformExtension::FindTransformRecursive(item->transform(), "icon"))
                if (auto* image = icon->gameObject()->GetComponent<Image>())
                    image->sprite = UltilsFuntion::LoadSpriteFromPath(game->gameDataMgr->GetDataItem(id).spriteUIPath);
            for (const char* hidden : {"active", "tagnew"})
                if (Transform* t = TransformExtension::FindTransformRecursive(item->transform(), hidden))
                    t->gameObject()->SetActive(false);
            // The id is captured by value because the loop variable is gone by the time the button
            // is pressed.
            if (auto* button = item->GetComponent<Button>())
                button->onClick.AddListener([this, id] { OnClickItemMod(id); });
        }
    }
}

void UIChooseTemplate::OnClickItemMod(ObjectID id) {
    // Both statics are set before the editor is shown and loaded: LoadDefaultMod picks its
    // template by typeMobSelected, and a null fileModEditing makes a later save count as a new
    // item instead of a change to the one edited before.
    UIModEditor::typeMobSelected = id;
    UIModEditor::fileModEditing = nullptr;
    GameMgr* game = GameMgr::instance;
    if (game && game->popupMgr) game->popupMgr->ShowPopup(UIName::UIModEditor, CanvasType::CanvasPopupHome);
    // The editor enters itself into uiMgr in its Awake, so it is looked up after ShowPopup, which
    // may be what creates it.
    if (game && game->uiMgr)
        if (auto* editor = dynamic_cast<UIModEditor*>(game->uiMgr->uiModEditor.Get())) editor->LoadDefaultMod();
    SimplePool::Despawn(gameObject());
}

}  // namespace Tumbleworks
