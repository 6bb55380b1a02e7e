#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/BaseUI.h"
#include "framework/GameEvent.h"
#include "framework/SharedEnums.h"
#include "hud/ActionMenu.h"
#include "hud/AdjustmentPanels.h"
#include "hud/MiniActionBars.h"
#include "hud/Toolbar.h"
#include "platform/core/Ref.h"
#include "platform/render/PngCodec.h"
#include "platform/routine/RoutineHandle.h"
#include "playfield/IUIGameplay.h"

struct DataMobFile;

namespace Platform {
class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Sprite;
class Template;
class Text;
class Transform;
class UIAnimator;
}  // namespace Platform

namespace Tumbleworks {

class IBaseActionObject;
class IGeneralObject;

/// The head-up display over the play field: the item menus (a tab per category, New Items, Save
/// Items, the user-made items, backgrounds and weather), the toolbar, the action menus, the
/// mini-action bars and the adjustment panels. Built once when the engine creates it (it is
/// pooled and survives scene loads); every show only resets it.
///
/// The layout "UI/UIGameplay" must hold every named child the screen looks up; each missing one is
/// reported as a content error naming it when the layout loads, and the screen then stays inert
/// instead of failing later.
class UIGameplay : public VexaFramework::BaseUI, public IUIGameplay {
public:
    /// The key of an item button and of the last choice: (ObjectID, "") for a built-in item,
    /// (idItem, PathSaveModFile + fileName) for a user-made one, (None, PathSaveGroupFile + id)
    /// for a saved group.
    using ItemKey = std::pair<ObjectID, std::string>;
    /// A category's tab, panel and grid.
    struct MenuGroupItem {
        Platform::Ref<Platform::Transform> tab, panel, grid;
    };

    static constexpr int kGridColumns = 3;
    static constexpr float kGridRowHeight = 83;
    static constexpr float kGridExtraHeight = 150;
    /// Icons read from files are shrunk to fit this many pixels a side.
    static constexpr int kMaxIconSide = 256;
    /// Saved groups are listed by their file names when the screen opens; their records and
    /// thumbnails are read this many a frame afterwards, so that opening the screen costs the
    /// same with thousands of groups as with a few.
    static constexpr int kSaveGroupsPerFrame = 8;
    static constexpr size_t kSaveGroupBytesPerFrame = 1u << 20;
    /// A thumbnail beyond these (its size read from its header) shows the placeholder.
    static constexpr int kMaxThumbnailSide = 512;
    static constexpr size_t kMaxThumbnailBytes = 1u << 20;
    static inline const char* kThumbnailPlaceholder = "Sprites/UI/GlyphSave";

    // Fields, in declaration order.
    Platform::Ref<Platform::GameObject> goContainTabItem;
    Platform::Ref<Platform::RectTransform> rectLeftContent;
    Platform::Ref<Platform::RectTransform> rectContainMenuItem;
    Platform::Ref<Platform::RectTransform> rectContainMenuAction;
    Platform::Ref<Platform::GameObject> goBottomLeft, goBottomRight, goTopRight;
    Platform::Ref<Platform::GameObject> panelResizeObject, panelChangeGravity, panelChangeRangeAttack, panelSetTeam,
        panelChangeLevelLiquid;
    Platform::Ref<Platform::Slider> sliderGravity, sliderRangeAttack, sliderChangeLevelLiquid;
    Platform::Ref<Platform::Text> txt_Gravity, txt_radiusAttack;
    Platform::Ref<Platform::RectTransform> rectContainMenuRight;
    Platform::Ref<Platform::Button> bt_ShowHideLeftContent, bt_ShowHideTabRight, bt_ShowHideAll, bt_PauseResume;
    bool isShowingAllMenu = true;
    bool isShowingLeftContent = true;
    std::map<CategoryItemType, MenuGroupItem> dictMenuGroupItems;
    std::map<CategoryItemType, Platform::Ref<Platform::Transform>> dictTabMenuRight, dictTabMenuLeft;
    std::shared_ptr<const Platform::Template> itemPrefab, itemSavePrefab, menuItemPrefab, itemToolPrefab,
        menuToolPrefab, menuActionPrefab, menuActionCirclePrefab, itemActionPrefab, itemActionPrefabCircle,
        groupItemAction;
    std::vector<CategoryItemType> menuSideRight{CategoryItemType::Power, CategoryItemType::Tool};
    int targetXHideLeftContent = -259, targetXShowLeftContent = 245;
    std::map<CategoryItemType, Platform::Ref<Platform::GameObject>> dictMenuActionBars;
    std::map<std::pair<CategoryItemType, ActionObjectType>, Platform::Ref<Platform::Transform>> dictButtonsActionUI;
    std::map<ItemKey, Platform::Ref<Platform::Transform>> dictButtonWeapons;
    ItemKey lastWeaponSelected{ObjectID::None, ""};
    Platform::Ref<Platform::UIAnimator> animatorToastText;
    Platform::Ref<Platform::Text> txt_contentToast;
    std::map<TeamLivingType, Platform::Ref<Platform::Transform>> dictButtonSetTeams;
    Platform::Ref<Platform::Button> bt_slowMotion;
    Platform::Ref<Platform::RectTransform> rectContainMiniAction;
    Platform::Ref<Platform::UIAnimator> animatorMiniAction;
    std::map<CategoryItemType, std::pair<Platform::Ref<Platform::GameObject>, Platform::Ref<Platform::GameObject>>>
        dictMenuMiniActions;
    std::map<std::pair<CategoryItemType, ActionObjectType>,
             std::pair<Platform::Ref<Platform::Transform>, Platform::Ref<Platform::Transform>>>
        dictButtonMiniActions;
    Platform::Ref<IBaseActionObject> objectHolding;
    std::map<CategoryItemType, bool> categoryFlipStatus;
    bool isFlipSelectedItem = false;
    Platform::Ref<Platform::Button> bt_flip;
    CategoryItemType categorySelected = CategoryItemType::Living;
    Platform::RoutineHandle corouActionFollow;
    float minXMenuAction = 0, maxXMenuAction = 0, minYMenuAction = 0, maxYMenuAction = 0;
    /// Buttons of the user-made items, by record (the record is kept alive here).
    std::vector<std::pair<std::shared_ptr<DataMobFile>, Platform::Ref<Platform::Transform>>> dictMobItems;
    Platform::Ref<Platform::Button> bt_tab_background;
    Platform::Ref<Platform::GameObject> goMenuBackground, goActiveItemBg;
    std::map<BackgroundType, Platform::Ref<Platform::Transform>> dictButtonBg;
    std::map<BackgroundType, Platform::Ref<Platform::GameObject>> dictGameobjectBackground;
    Platform::Ref<Platform::Button> btTabWheather;
    Platform::Ref<Platform::GameObject> goMenuWheather, goActiveItemWheather;
    std::map<WheatherType, Platform::Ref<Platform::Transform>> dictButtonWheather;
    Platform::Ref<Platform::GameObject> goContainRightContent;
    Platform::Ref<Platform::RectTransform> rectContentNewItem;
    Platform::Ref<Platform::GameObject> goMenuNewItem;
    Platform::Ref<Platform::Button> btTabNewItem;
    bool isFlipedTabNew = false;
    Platform::Ref<Platform::GameObject> lastGoActiveNewItem;
    Platform::Ref<Platform::GameObject> lastMenuRightActived;
    std::map<ObjectID, Platform::Ref<Platform::Transform>> dictNewItems;
    Platform::Ref<Platform::Button> btAutoAttackAll, btSave;
    Platform::Ref<Platform::GameObject> goMenuSaveItem;
    Platform::Ref<Platform::Button> btTabSave;
    Platform::Ref<Platform::RectTransform> rectContentSaveItem;
    Platform::Ref<Platform::Button> bt_store;

    // The parts built over the fields above.
    ActionMenu actionMenu{*this};
    MiniActionBars miniActions{*this};
    AdjustmentPanels panels{*this};
    Toolbar toolbar{*this};

    // Engine callbacks.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // Structure and lifecycle.
    /// Returns the screen to its starting state: the Living menu open, nothing chosen (here and
    /// in the play field), the whole display shown, the game running at normal speed.
    void ResetUI();
    void ShowToast(const std::string& text);
    /// Where the banner goes, from "posBanner"; shows the banner when the remote switch says so.
    void PlaceBanner();
    /// Shows the controls that hiding the whole display hides (the store button only while the
    /// left panel is slid in).
    void ShowAllMenu();

    // Toolbar.
    void ShowLeftContent(bool isShow) { toolbar.ShowLeftContent(isShow); }
    /// Hides "bt_save" (the save popup is done).
    void OffButtonSave() override;
    /// False when a child the screen needs is missing from its layout.
    bool layoutValid() const { return layoutValid_; }
    /// The holder of the adjustment panels, "containPanelController".
    Platform::Transform* containPanelController() const { return containPanelController_.Get(); }

    // Item menus.
    void OnClickTab(CategoryItemType group, bool forceActive);
    void ResetClickTabRight();
    void ResetMenuTabRight();
    void OnClickTabNew();
    void OnClickTabSave();
    void OnClickTabBackGround();
    void OnClickTabWheather();
    bool IsNewItem(ObjectID id) const;
    void LoadNewItem();
    /// A press of a New Items button.
    void OnClickNewItemButton(ObjectID id);
    /// Lists the save folder's groups by name (a name the drop would refuse is left out, with a
    /// line) and clears away thumbnails whose record never arrived; nothing is read yet.
    void LoadAllSaveGroupFile();
    /// Reads up to count listed groups (fewer once kSaveGroupBytesPerFrame of records are read)
    /// and gives each readable one its tile.
    void LoadPendingSaveGroups(int count);
    /// Groups listed and not read yet; group records read so far.
    size_t pendingSaveGroups() const { return pendingSaveGroups_.size(); }
    int saveGroupRecordsRead() const { return saveGroupRecordsRead_; }
    void OnAddNewSaveFile(const std::string& idSaveFile, const std::string& fileName);
    void OnDeleteSaveFile(const std::string& idSaveFile);
    /// Asks the player to confirm before the group's files go.
    void OnClickDeleteItemSave(const std::string& id);
    /// The confirmed deletion: the choice goes when it was this group, then both files.
    void DeleteItemSave(const std::string& id);
    void LoadMobItems();
    void OnAddMobFileEvent(const std::shared_ptr<DataMobFile>& record);
    void OnDeleteMobFileEvent(const std::shared_ptr<DataMobFile>& record);
    void OnClickBackground(BackgroundType bgId, const std::string& prefixPrefab);
    void ClearBackground();
    void OnClickWheather(WheatherType wheatherId);

    // Item selection.
    void OnClickItem(CategoryItemType categoryItem, ObjectID id);
    void OnClickItemMob(CategoryItemType categoryItem, ObjectID id, const std::shared_ptr<DataMobFile>& mobData);
    void OnClickItemSave(const std::string& id, const std::string& fileName);
    void OnClickNewItem(ObjectID id);

    // The liquid-level panel.
    void ShowPanelChangeLevelLiquid();
    void HidePanelChangeLevelLiquid();
    void OnSliderLevelLiquidChange(float value);

    // What the play field and the objects ask of the screen.
    void ShowMenuAction(CategoryItemType categoryItem) override { actionMenu.ShowMenuAction(categoryItem); }
    void HideMenuAction() override { actionMenu.HideMenuAction(); }
    void HideMenuActionAndMenuItem() override { actionMenu.HideMenuActionAndMenuItem(); }
    bool IsShowingMenuAction() const override { return actionMenu.IsShowingMenuAction(); }
    void ShowMenuMiniAction(CategoryItemType categoryItem, IBaseActionObject* baseActionObject,
                            IGeneralObject* generalObject) override {
        miniActions.ShowMenuMiniAction(categoryItem, baseActionObject, generalObject);
    }
    void HideMenuMiniAction() override { miniActions.HideMenuMiniAction(); }
    void SetActiveButtonSave(bool isActive) override { actionMenu.SetActiveButtonSave(isActive); }
    void HideAllMenuControll() override;
    void ActiveMenuItem() override;
    void ForceShowMenuItem() override;
    bool IsFlipSelectedItem() const override { return isFlipSelectedItem; }
    void ShowTutorialPage(TutorialType page) override;

    /// The button of a key, or null.
    Platform::Transform* ItemButton(const ItemKey& key) const;
    /// A button's mark: a direct child "active" (the chosen mark), or "tagnew" anywhere below it.
    static Platform::GameObject* ActiveMark(const Platform::Transform* button);
    static Platform::GameObject* NewMark(const Platform::Transform* button);

protected:
    void LoadPrefab() override;
    void GetAllComponents() override;
    void SetUIEvents() override;
    void AddDelegateEvent() override;
    void RemoveDelegateEvent() override;

private:
    /// A child of the layout: searched in the whole subtree of parent, or among its direct
    /// children; a missing one is a content error naming it.
    Platform::Transform* Need(const Platform::Transform* parent, std::string_view name, bool direct = false);
    template <class T>
    T* NeedComponent(const Platform::Transform* parent, std::string_view name, bool direct = false);
    std::shared_ptr<const Platform::Template> LoadTemplate(std::string_view path);

    void BuildCategoryMenus();
    /// A panel from a template under a container, with its title; its grid is "GroupItem".
    Platform::GameObject* MakePanel(const Platform::Template& prefab, Platform::Transform* container,
                                    const std::string& title, bool fill, Platform::Transform** grid);
    /// A button from a template under a grid showing `icon` (none: its tile bare).
    Platform::Transform* MakeButton(const Platform::Template& prefab, Platform::Transform* grid,
                                    std::shared_ptr<Platform::Sprite> icon, std::function<void()> onClick);
    /// The same, keeping the template's own icon.
    Platform::Transform* NewButton(const Platform::Template& prefab, Platform::Transform* grid,
                                   std::function<void()> onClick);
    void BuildBackgroundMenu();
    void BuildWheatherMenu();
    void AddMobButton(const std::shared_ptr<DataMobFile>& record);
    void RefreshMobButton(const DataMobFile& record, Platform::Transform* button);
    Platform::Transform* MobButton(const DataMobFile* record) const;
    /// The grid parent's height for the buttons the grid holds, hidden ones included.
    static void SizeGridParent(Platform::Transform* grid);
    /// Hides every shown category panel, of both sides.
    void HideCategoryPanels();
    /// Opens or closes a right-side panel with its tab; the tab closes its own panel.
    void ToggleRightPanel(Platform::GameObject* panel, Platform::Transform* tab);
    /// The shared steps of the three item handlers: the same key again takes the choice back (or
    /// chooses again when its mark was off); another key chooses it. Returns whether the button
    /// is now marked.
    bool ChooseItem(const ItemKey& key, const std::function<void()>& choose, const std::string& toast,
                    const std::function<void()>& beforeMark = nullptr);
    void SetMark(const ItemKey& key, bool on);
    static void SetActiveMark(const Platform::Transform* button, bool on);
    static void SetNewMark(const Platform::Transform* button, bool on);
    static void RequestInterstitial();
    /// A sprite decoded from PNG bytes, shrunk to kMaxIconSide; none (and a line) when
    /// undecodable or beyond the limits.
    static std::shared_ptr<Platform::Sprite> IconFromBytes(const std::vector<uint8_t>& bytes, const std::string& what,
                                                           Platform::PngLimits limits = {});
    void SetIcon(const Platform::Transform* button, std::shared_ptr<Platform::Sprite> sprite);

    bool layoutValid_ = true;
    Platform::Ref<Platform::Transform> containPanelController_;
    Platform::Ref<Platform::Transform> toast_;
    Platform::Ref<Platform::RectTransform> posBanner_;
    /// Background paths already reported missing.
    std::set<std::string> backgroundsReported_;
    std::deque<std::string> pendingSaveGroups_;
    int saveGroupRecordsRead_ = 0;
    /// The group's thumbnail, or the placeholder when it is missing, too large or unreadable.
    std::shared_ptr<Platform::Sprite> ThumbnailOf(const std::string& idSaveFile);
    VexaFramework::EventToken clickNewItemToken_, addMobToken_, deleteMobToken_, addSaveToken_, deleteSaveToken_;
};

}  // namespace Tumbleworks
