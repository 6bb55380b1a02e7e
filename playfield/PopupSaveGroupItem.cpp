/*
 * Turns the name typed by the player into a save of the current selection. A click on the save
 * button reduces the name to a file id; with no file of that id the save starts at once, otherwise
 * the popup closes and the replace confirmation takes over, with callbacks that either save or
 * bring this popup back. The saving itself is SaveLoadMapMgr's, which writes the files later and
 * calls back when they are on disk.
 */
#include "playfield/PopupSaveGroupItem.h"

#include "framework/FileUltil.h"
#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/PopupMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "framework/UIMgr.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/InputField.h"
#include "playfield/IUIGameplay.h"
#include "playfield/PopupConfirmOverride.h"
#include "playfield/SaveGroupFile.h"
#include "playfield/SaveLoadMapMgr.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
/// Saves under the typed name; onSaved runs once both files are on disk.
void Save(const std::string& typed, std::function<void()> onSaved = {}) {
    GameMgr* game = GameMgr::instance;
    if (!game || !game->saveLoadMapMgr) return;
    // Saving means the write is under way, not finished; with another result nothing will be
    // written and the save button stays as it is.
    if (game->saveLoadMapMgr->SaveGroupObjects(typed, std::move(onSaved)) == SaveLoadMapMgr::SaveResult::Saving)
        IUIGameplay::Current().OffButtonSave();
}
}  // namespace

void PopupSaveGroupItem::Awake() {
    GameMgr* game = GameMgr::instance;
    if (game && game->uiMgr) game->uiMgr->popupSaveGroupItem = this;
    BaseUI::Awake();
}

void PopupSaveGroupItem::GetAllComponents() {
    BaseUI::GetAllComponents();
    Transform* field = TransformExtension::FindTransformRecursive(transform(), "InputFieldName");
    // Without the field the popup still opens, but the methods below that use it check the
    // reference, so a save click does nothing and cancel still closes.
    inputFieldName = field ? field->gameObject()->GetComponent<InputField>() : nullptr;
    if (!inputFieldName) Log::Error("PopupSaveGroupItem: the layout has no \"InputFieldName\"");
}

void PopupSaveGroupItem::SetUIEvents() {
    BaseUI::SetUIEvents();
    TransformExtension::AddOnClickEventToButton(transform(), "bt_save", [this] { OnClickSave(); });
    TransformExtension::AddOnClickEventToButton(transform(), "bt_cancel", [this] { OnClickCancel(); });
    if (InputField* field = inputFieldName.Get())
        field->onSubmit.AddListener([this](const std::string& name) { OnSubmitName(name); });
}

void PopupSaveGroupItem::SetDefaultNameFile() {
    if (InputField* field = inputFieldName.Get()) field->SetTextWithoutNotify(kDefaultName);
}

void PopupSaveGroupItem::OnSubmitName(const std::string&) {}

void PopupSaveGroupItem::OnClickSave() {
    GameMgr* game = GameMgr::instance;
    InputField* field = inputFieldName.Get();
    if (!game || !field) return;
    // The group keeps the name as typed; its files are named by the name reduced to a file name.
    const std::string typed = field->text();
    // For example "Car!" and "Car" both become the id "Car", so the second of them meets the file
    // of the first and leads to the confirmation.
    std::optional<std::string> fileId = SaveGroupFile::MakeFileId(typed);
    if (!fileId) {
        Log::Warning("PopupSaveGroupItem: the name \"" + typed + "\" leaves no file name");
        game->popupMgr->ShowPopupText(SaveLoadMapMgr::kToastNoName, CanvasType::CanvasPopupGeneral);
        return;  // the popup stays for another name
    }
    if (!FileUltil::IsFileExists(SaveGroupFile::GroupPath(*fileId))) {
        Save(typed);
        Close();
        return;
    }
    Close();
    game->popupMgr->ShowPopup(UIName::PopupConfirmOverride, CanvasType::CanvasPopupGeneral);
    // Shown first and looked up second, since the pointer is set by the confirmation's own Awake;
    // without it no callbacks are attached.
    auto* confirm = dynamic_cast<PopupConfirmOverride*>(game->uiMgr->popupConfirmOverride.Get());
    if (!confirm) return;
    std::string id = *fileId;
    confirm->SetCallBackButtonEvent(
        [typed, id] {
            // The old entry leaves the list only once the new files are written.
            Save(typed, [id] {
                if (GameMgr* g = GameMgr::instance; g && g->gameEvents) g->gameEvents->onDeleteSaveFile.Invoke(id);
            });
        },
        [] {
            if (GameMgr* g = GameMgr::instance)
                g->popupMgr->ShowPopup(UIName::PopupSaveGroupItem, CanvasType::CanvasPopupGameplay);
        });
}

void PopupSaveGroupItem::OnClickCancel() { Close(); }

void PopupSaveGroupItem::Close() {
    // An inactive popup is already closed, so a repeated Close does not hand it to the pool twice.
    if (gameObject()->activeSelf()) SimplePool::Despawn(gameObject());
}

}  // namespace Tumbleworks
