#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "framework/BaseUI.h"
#include "framework/SharedEnums.h"

namespace Platform {
class Template;
}

namespace Tumbleworks {

/// The choice of the template of a new user-made item: the editable rows of the item table,
/// grouped by category in the order the categories first occur, each with its menu icon. A row
/// whose mod template cannot load is left out.
///
/// Layout contract (found recursively): "Content", "bt_close". Group ("UI/CategoryModPrefab"):
/// "txt_category", "content". Item ("UI/ItemPrefab"): a button with the child "icon".
class UIChooseTemplate : public VexaFramework::BaseUI {
public:
    std::shared_ptr<const Platform::Template> categoryModPrefab;
    std::shared_ptr<const Platform::Template> itemPrefab;
    std::vector<std::pair<CategoryItemType, std::vector<ObjectID>>> dictModItem;

    void OnClickItemMod(ObjectID id);

protected:
    void LoadPrefab() override;
    void GetAllComponents() override;
};

}  // namespace Tumbleworks
