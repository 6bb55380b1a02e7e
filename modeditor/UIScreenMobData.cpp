/*
 * Shows the player's saved mod files as a list of rows and keeps rows, records and files on disk
 * in step. Each entry of dictMobUI pairs a shared record with its row, and the pointer identity of
 * the record is the key for finding, refreshing and deleting. Row buttons carry their record into
 * the click handlers, while the add and change events feed AddRow and RefreshRow. Editing and
 * importing both fill the static fields of UIModEditor first, then open it, load the default mod
 * and apply the record. Leaving for another screen despawns this one to its pool, so the rows stay
 * built.
 */
#include "modeditor/UIScreenMobData.h"

#include <algorithm>
#include <filesystem>

#include "framework/DataMobFile.h"
#include "framework/FileUltil.h"
#include "framework/GameConfig.h"
#include "framework/GameDataMgr.h"
#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/PopupMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "framework/UIMgr.h"
#include "framework/UltilsFuntion.h"
#include "modeditor/UIModEditor.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdk/FilePickerService.h"
#include "platform/sdk/Sdk.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AnalyticsLogMgr.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {

// Does nothing when the game or its popup manager is absent, so callers need no check of their
// own.
void Toast(const std::string& text, CanvasType canvas = CanvasType::CanvasPopupGeneral) {
    GameMgr* game = GameMgr::instance;
    if (game && game->popupMgr) game->popupMgr->ShowPopupText(text, canvas);
}

/// The picker may hand back the same file under another spelling of its path.
bool SameFile(const std::string& a, const std::string& b) {
    // The error_code overload returns false instead of throwing when a path cannot be examined,
    // for example when a listed file no longer exists.
    std::error_code error;
    return a == b || std::filesystem::equivalent(a, b, error);
}

// Shows the editor and returns it, or null when a manager is missing or uiModEditor does not hold
// a UIModEditor. The popup may be showing even when null comes back, so callers test the pointer
// before filling the editor.
UIModEditor* OpenEditor() {
    GameMgr* game = GameMgr::instance;
    if (!game || !game->popupMgr) return nullptr;
    game->popupMgr->ShowPopup(UIName::UIModEditor, CanvasType::CanvasPopupHome);
    return game->uiMgr ? dynamic_cast<UIModEditor*>(game->uiMgr->uiModEditor.Get()) : nullptr;
}

}  // namespace

// The base call comes first because AddRow gives up without the row template and the list
// transform.
void UIScreenMobData::Awake() {
    BaseUI::Awake();
    GameMgr* game = GameMgr::instance;
    if (game && game->gameDataMgr)
        for (const auto& record : game->gameDataMgr->dataMob) AddRow(record);
}

void UIScreenMobData::LoadPrefab() {
    BaseUI::LoadPrefab();
    auto row = Resources::Load<Template>("UI/itemFileModBar");
    if (row && row->valid()) itemFileMobUIPrefab = row;
    else Log::Error("UIScreenMobData: missing template UI/itemFileModBar");
    spriteDefIcon = UltilsFuntion::LoadSpriteFromPath("Objects/defIconMob");
}

void UIScreenMobData::GetAllComponents() {
    BaseUI::GetAllComponents();
    trContentMobFile = TransformExtension::FindTransformRecursive(transform(), "ContentMobFile");
    if (!trContentMobFile) Log::Error("UIScreenMobData: the layout has no \"ContentMobFile\"");
    // SetUIEvents binds the confirm and cancel buttons through this reference and skips them when
    // it is unset.
    if (Transform* t = TransformExtension::FindTransformRecursive(transform(), "panelDeleteFile")) {
        panelDeleteFile = t->gameObject();
        t->gameObject()->SetActive(false);
    }
}

void UIScreenMobData::SetUIEvents() {
    BaseUI::SetUIEvents();
    TransformExtension::AddOnClickEventToButton(transform(), "bt_create_new", [this] { OnClickCreateNew(); });
    TransformExtension::AddOnClickEventToButton(transform(), "bt_load", [this] { OnClickLoad(); });
    TransformExtension::AddOnClickEventToButton(transform(), "bt_back", [this] { OnClickBack(); });
    if (GameObject* panel = panelDeleteFile.Get()) {
        // The search starts at the panel, so it finds the panel's own buttons and not others on
        // the screen. Cancel just hides the panel; mobFileSelected keeps its record until the next
        // delete click replaces it.
        TransformExtension::AddOnClickEventToButton(panel->transform(), "bt_cancel", [this] {
            if (GameObject* p = panelDeleteFile.Get()) p->SetActive(false);
        });
        TransformExtension::AddOnClickEventToButton(panel->transform(), "bt_ok", [this] { OnConfirmDelete(); });
    }
}

void UIScreenMobData::AddDelegateEvent() {
    GameMgr* game = GameMgr::instance;
    if (!game || !game->gameEvents) return;
    // The tokens are what RemoveDelegateEvent hands back to unsubscribe. A change to a record
    // without a row is harmless: RowOf gives null and RefreshRow returns.
    addToken_ = game->gameEvents->onAddMobFile.Add([this](std::shared_ptr<DataMobFile> r) { AddRow(r); });
    changeToken_ = game->gameEvents->onChangeMobFile.Add([this](std::shared_ptr<DataMobFile> r, int) {
        if (r) RefreshRow(*r, RowOf(r.get()));
    });
}

void UIScreenMobData::RemoveDelegateEvent() {
    GameMgr* game = GameMgr::instance;
    if (!game || !game->gameEvents) return;
    game->gameEvents->onAddMobFile.Remove(addToken_);
    game->gameEvents->onChangeMobFile.Remove(changeToken_);
}

// Compares addresses, not names or contents, so two records with equal data have separate rows.
// Null means either no entry or a row object that is gone.
Transform* UIScreenMobData::RowOf(const DataMobFile* record) const {
    for (const auto& [r, row] : dictMobUI)
        if (r.get() == record) return row.Get();
    return nullptr;
}

void UIScreenMobData::AddRow(const std::shared_ptr<DataMobFile>& record) {
    // A record that already has a row is ignored, so a repeated add event makes no second one.
    if (!record || !itemFileMobUIPrefab || !trContentMobFile || RowOf(record.get())) return;
    GameObject* row = Instantiator::Instantiate(*itemFileMobUIPrefab, trContentMobFile->gameObject());
    if (!row) return;
    Transform* t = row->transform();
    // Each button handler keeps its own share of the record, so the record lives at least as long
    // as the handlers.
    std::shared_ptr<DataMobFile> data = record;
    TransformExtension::AddOnClickEventToButton(t, "bt_select", [this, data] { OnClickToggle(data); });
    TransformExtension::AddOnClickEventToButton(t, "bt_edit", [this, data] { OnClickEdit(data); });
    TransformExtension::AddOnClickEventToButton(t, "bt_delete", [this, data] { OnClickDelete(data); });
    if (Transform* mark = TransformExtension::FindTransformRecursive(t, "v_selected"))
        mark->gameObject()->SetActive(record->isUsing);
    dictMobUI.emplace_back(record, t);
    RefreshRow(*record, t);
}

// Updates icon and name but not the check mark, which AddRow and OnClickToggle set.
void UIScreenMobData::RefreshRow(const DataMobFile& record, Transform* row) {
    if (!row) return;
    if (Transform* icon = TransformExtension::FindTransformRecursive(row, "img_icon"))
        if (auto* image = icon->gameObject()->GetComponent<Image>()) {
            std::shared_ptr<Sprite> sprite;
            if (!record.iconData.empty()) sprite = UltilsFuntion::CreateSpriteFromByteArray(record.iconData);
            // The default icon covers both a record without icon bytes and bytes that yield no
            // sprite.
            image->sprite = sprite ? sprite : spriteDefIcon;
        }
    if (Transform* name = TransformExtension::FindTransformRecursive(row, "txt_file_name"))
        if (auto* text = name->gameObject()->GetComponent<Text>()) text->SetText(record.itemName);
}

void UIScreenMobData::OnClickToggle(const std::shared_ptr<DataMobFile>& record) {
    AnalyticsLogMgr::FireBaseLogEvent("ModEditorEvent__FileMob_ClickCheckBox");
    Transform* row = RowOf(record.get());
    Transform* mark = row ? TransformExtension::FindTransformRecursive(row, "v_selected") : nullptr;
    if (!mark) return;
    // The mark's own state decides and the record follows it: a hidden mark becomes shown and
    // isUsing becomes true.
    bool shown = !mark->gameObject()->activeSelf();
    mark->gameObject()->SetActive(shown);
    record->isUsing = shown;
    Toast(shown ? "Enable item in game" : "Disable item in game");
}

void UIScreenMobData::OnClickEdit(const std::shared_ptr<DataMobFile>& record) {
    AnalyticsLogMgr::FireBaseLogEvent("ModEditorEvent__FileMob_ClickEdit");
    UIModEditor::typeMobSelected = record->idItem;
    UIModEditor::fileModEditing = record;
    if (UIModEditor* editor = OpenEditor()) {
        editor->LoadDefaultMod();
        editor->ApplyMobFileData(*record);
    }
    SimplePool::Despawn(gameObject());
}

void UIScreenMobData::OnClickDelete(const std::shared_ptr<DataMobFile>& record) {
    AnalyticsLogMgr::FireBaseLogEvent("ModEditorEvent__FileMob_ClickDelete");
    if (GameObject* p = panelDeleteFile.Get()) {
        p->SetActive(true);
        p->transform()->SetAsLastSibling();
    }
    // Deletion waits for OnConfirmDelete, which reads the record from here.
    mobFileSelected = record;
}

void UIScreenMobData::OnConfirmDelete() {
    // The local share keeps the record alive while the list entries that hold it are erased below.
    std::shared_ptr<DataMobFile> record = mobFileSelected;
    if (!record) return;
    GameMgr* game = GameMgr::instance;
    // Listeners are told first, while the files, the row and the entry in dataMob still exist.
    if (game && game->gameEvents) game->gameEvents->onDeleteMobFile.Invoke(record);
    if (GameObject* p = panelDeleteFile.Get()) p->SetActive(false);
    DataMobFile::DeleteModFiles(GameConfig::PathSaveModFile, record->fileName);
    auto it = std::find_if(dictMobUI.begin(), dictMobUI.end(), [&](auto& e) { return e.first == record; });
    if (it != dictMobUI.end()) {
        if (Transform* row = it->second.Get()) Engine::Get().Destroy(row->gameObject());
        dictMobUI.erase(it);
    }
    // Without this a newly made instance of the screen would list the deleted record again in
    // Awake.
    if (game && game->gameDataMgr) std::erase(game->gameDataMgr->dataMob, record);
}

void UIScreenMobData::OnClickCreateNew() {
    GameMgr* game = GameMgr::instance;
    if (game && game->popupMgr) game->popupMgr->ShowPopup(UIName::UIChooseTemplate, CanvasType::CanvasPopupHome);
    SimplePool::Despawn(gameObject());
}

void UIScreenMobData::OnClickBack() {
    SimplePool::Despawn(gameObject());
    GameMgr* game = GameMgr::instance;
    if (game && game->popupMgr) game->popupMgr->ShowPopup(UIName::UIHome, CanvasType::CanvasMainHome);
}

void UIScreenMobData::OnClickLoad() {
    GameMgr* game = GameMgr::instance;
    if (game && game->generalVariables) game->generalVariables->causeLeaveGame = CauseLeaveGame::ShowAds;
    FilePickerService& picker = Sdk::FilePicker();
    if (!picker.HasReadPermission()) {
        // The answer is not acted on, so once permission is granted the player presses the load
        // button again to pick.
        picker.RequestPermission("android.permission.READ_EXTERNAL_STORAGE", [](bool) {});
        return;
    }
    // The pick can finish after this screen is destroyed, so the callback holds a Ref and checks
    // it instead of capturing this.
    Ref<UIScreenMobData> self = this;
    picker.PickFile({"", {".ragdollmob"}}, [self](std::string path) {
        if (UIScreenMobData* screen = self.Get()) screen->OnPickedModFile(path);
    });
}

void UIScreenMobData::OnPickedModFile(const std::string& path) {
    if (path.empty()) return;
    GameMgr* game = GameMgr::instance;
    // Compares file locations, not contents: a record with fileName "gun" matches a pick of
    // "gun.ragdollmob" in the save folder, while a copy elsewhere passes.
    if (game && game->gameDataMgr)
        for (const auto& r : game->gameDataMgr->dataMob)
            if (r && SameFile(GameConfig::PathSaveModFile + r->fileName + ".ragdollmob", path)) {
                Toast("File is loaded", CanvasType::CanvasPopupHome);
                return;
            }
    auto text = FileUltil::ReadFile(path, DataMobFile::kMaxFileBytes);
    // Stays as the logged reason when the read fails, since FromJson is not called then.
    std::string why = "unreadable";
    std::shared_ptr<DataMobFile> record = text ? DataMobFile::FromJson(*text, &why) : nullptr;
    if (!record) {
        Log::Warning("UIScreenMobData: the picked mod file is refused: " + why);
        Toast("Fomat file is incorrect!");
        return;
    }
    UIModEditor::typeMobSelected = record->idItem;
    // The imported record is not in the library, so the editor gets its data through
    // ApplyMobFileData without a file marked as being edited.
    UIModEditor::fileModEditing = nullptr;
    UIModEditor* editor = OpenEditor();
    SimplePool::Despawn(gameObject());
    if (editor) {
        editor->LoadDefaultMod();
        editor->ApplyMobFileData(*record);
    }
}

}  // namespace Tumbleworks
