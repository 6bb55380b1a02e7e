#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/BaseUI.h"
#include "framework/GameEvent.h"
#include "platform/core/Ref.h"

struct DataMobFile;

namespace Platform {
class GameObject;
class Sprite;
class Template;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

/// The library of the player's user-made items: one row per loaded mod file (icon, name, the
/// check that offers it in the item menus, edit, delete), the way to a new item, the import of
/// a picked mod file and the way home. Its rows are built once, when the pooled instance is
/// made, and then follow the add and change events, even while it waits in its pool.
///
/// Layout contract (found recursively): "ContentMobFile"; "panelDeleteFile" with "bt_cancel"
/// and "bt_ok"; the buttons "bt_create_new", "bt_load", "bt_back". Row ("UI/itemFileModBar"):
/// "img_icon", "v_selected", "txt_file_name", "bt_select", "bt_edit", "bt_delete".
class UIScreenMobData : public VexaFramework::BaseUI {
public:
    std::shared_ptr<const Platform::Template> itemFileMobUIPrefab;
    Platform::Ref<Platform::Transform> trContentMobFile;
    std::shared_ptr<Platform::Sprite> spriteDefIcon;
    std::vector<std::pair<std::shared_ptr<DataMobFile>, Platform::Ref<Platform::Transform>>> dictMobUI;
    Platform::Ref<Platform::GameObject> panelDeleteFile;
    std::shared_ptr<DataMobFile> mobFileSelected;

    void Awake() override;

    Platform::Transform* RowOf(const DataMobFile* record) const;
    void OnClickToggle(const std::shared_ptr<DataMobFile>& record);
    void OnClickEdit(const std::shared_ptr<DataMobFile>& record);
    void OnClickDelete(const std::shared_ptr<DataMobFile>& record);
    void OnConfirmDelete();
    void OnClickCreateNew();
    void OnClickBack();
    void OnClickLoad();
    /// A mod file picked for import (an empty path does nothing).
    void OnPickedModFile(const std::string& path);

protected:
    void LoadPrefab() override;
    void GetAllComponents() override;
    void SetUIEvents() override;
    void AddDelegateEvent() override;
    void RemoveDelegateEvent() override;

private:
    void AddRow(const std::shared_ptr<DataMobFile>& record);
    void RefreshRow(const DataMobFile& record, Platform::Transform* row);

    VexaFramework::EventToken addToken_, changeToken_;
};

}  // namespace Tumbleworks
