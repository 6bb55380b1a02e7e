#pragma once
#include "framework/BaseUI.h"
#include "platform/core/Ref.h"

namespace Platform {
class Transform;
}

namespace Tumbleworks {

/// The screen after launch and after leaving play: one tile per map (the only way into play), the
/// button to the library of user-made items and a row of recently added items, for information.
/// Its instance is pooled, so its creation runs once for the app.
///
/// Layout contract (found recursively): "containMap" with one button tile per map in map order,
/// each with a child "active"; "bt_mod", a button; "ContentNewItem", the new-item row.
class UIHome : public VexaFramework::BaseUI {
public:
    /// Seconds after creation before the new-item row is built.
    static constexpr float kDelayLoadNewItem = 0.2f;
    static inline const char* kItemNewPrefabPath = "UI/ItemNewPrefab";

    Platform::Ref<Platform::Transform> trContentNewItem;
    Platform::Ref<Platform::Transform> trContainMap;

    void Awake() override;

    /// Chooses the map and enters play, then closes the screen.
    void OnClickMap(int indexMap);
    /// Opens the library of user-made items over home, then closes the screen.
    void OnClickMod();
    /// Builds the row of new items under "ContentNewItem".
    void LoadNewItem();
    bool isNewItemLoaded() const { return newItemLoaded_; }

protected:
    void GetAllComponents() override;
    void SetUIEvents() override;

private:
    bool newItemLoaded_ = false;
};

}  // namespace Tumbleworks
