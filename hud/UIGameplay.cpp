/*
 * Builds and runs the in-game screen: it fills the item, background, weather and saved-group menus
 * from game data and templates, and passes each choice on to the play field. LoadPrefab and
 * GetAllComponents come before SetUIEvents and clear layoutValid_ when a piece is missing;
 * handlers test that flag and then use the references unchecked. Item buttons live in
 * dictButtonWeapons under an id and a file path, and lastWeaponSelected holds the key of the last
 * choice, so taps, deletions and the reset find the same mark. OnEnable resets the screen at each
 * showing, while Update reads the saved groups queued by Start.
 */
#include "hud/UIGameplay.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "framework/DataMobFile.h"
#include "framework/FileUltil.h"
#include "framework/GameConfig.h"
#include "framework/GameDataMgr.h"
#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/PopupMgr.h"
#include "framework/PrefsMgr.h"
#include "framework/TransformExtension.h"
#include "framework/UIMgr.h"
#include "framework/UltilsFuntion.h"
#include "hud/ItemIcon.h"
#include "hud/UITutorial.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/Record.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/JpegCodec.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIAnimator.h"
#include "playfield/GameplayMgr.h"
#include "playfield/ItemUIEventController.h"
#include "playfield/ModelGroupObjectData.h"
#include "playfield/PopupConfirmDeleteFile.h"
#include "playfield/SaveGroupFile.h"
#include "services/AdsMgr.h"
#include "services/AnalyticsLogMgr.h"
#include "services/RemoteConfigMgr.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {

/// Where each category's tab is and which side its panel opens on, in CategoryItemType order.
struct CategoryTab {
    CategoryItemType category;
    const char* tab;
    // True looks for the tab in containRightContent and builds the panel in containMenuRight from
    // the tool templates; false uses the left containers and the item templates. OnClickTab tells
    // the sides apart by menuSideRight, so that list has to name the same categories.
    bool right;
};
constexpr CategoryTab kCategoryTabs[] = {
    {CategoryItemType::Living, "tabLive", false},
    {CategoryItemType::Stabbing, "tabStabbing", false},
    {CategoryItemType::FireArm, "tabGun", false},
    {CategoryItemType::Explosive, "tabExplosive", false},
    {CategoryItemType::Material, "tabMaterial", false},
    {CategoryItemType::Power, "bt_power", true},
    {CategoryItemType::Tool, "bt_tool", true},
    {CategoryItemType::Chemical, "tabChemical", false},
    {CategoryItemType::Vehicle, "tabVehicle", false},
    {CategoryItemType::Clothes, "tabClothes", false},
    {CategoryItemType::Mechanics, "tabMechanics", false},
};
// Compares the counts at compile time, so a category added to the enum without a row here fails
// the build instead of leaving a tab unbound.
static_assert(std::size(kCategoryTabs) == static_cast<size_t>(VexaFramework::EnumCount<CategoryItemType>()));

// A name from a file system, fit for one log line.
std::string Printable(std::string_view text) {
    std::string out;
    // The cast keeps bytes from 0x80 up, such as those of UTF-8 letters, from comparing as
    // negative where char is signed. Control characters and DEL become a question mark, so a name
    // with a line feed between "a" and "b" prints as "a?b" on one line.
    for (char c : text) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    return out;
}

constexpr const char* kItemBgPrefab = "UI/ItemBgPrefab";
constexpr const char* kItemWheatherPrefab = "UI/ItemWheatherPrefab";
constexpr const char* kItemNewPrefab = "UI/ItemNewPrefab";
constexpr const char* kBackgroundPath = "Backgrounds/";

// The items that have a level to set: OnClickItem opens or closes the level panel for these three.
bool IsLiquidItem(ObjectID id) {
    return id == ObjectID::LevelWater || id == ObjectID::LevelAcid || id == ObjectID::LevelLava;
}

GameMgr* Game() { return GameMgr::instance; }

// Null when there is no game manager or it holds no data manager, so callers test the result
// before they read from it.
GameDataMgr* Data() {
    GameMgr* game = Game();
    return game ? game->gameDataMgr.get() : nullptr;
}

// This and the overload below accept null, so callers can pass the result of a lookup or of
// Ref::Get() without a test of their own.
void SetActive(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
void SetActive(const Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
// Reads the object's own switch; a hidden parent doesn't make this false.
bool IsShown(const Component* c) { return c && c->gameObject()->activeSelf(); }

GameObject* Child(const Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    Transform* t = TransformExtension::FindTransformRecursive(parent, name);
    return t ? t->gameObject() : nullptr;
}

// An object already being destroyed is passed over, so two requests for the same button or
// background queue one destruction.
void DestroyObject(GameObject* g) {
    if (g && !g->IsDestroying()) Engine::Get().Destroy(g);
}

// ObjectID::None, passed with the Living category, is how this screen tells the field to let its
// choice go. Without a current field the call does nothing.
void ChooseInField(CategoryItemType category, ObjectID id, std::shared_ptr<DataMobFile> mob = nullptr) {
    if (GameplayMgr* field = GameplayMgr::Current()) field->ClickItem(category, id, std::move(mob));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation.

void UIGameplay::Awake() {
    GameMgr* game = Game();
    // Registered before BaseUI::Awake, so whatever runs from there can already reach this screen
    // through the UI manager.
    if (game && game->uiMgr) game->uiMgr->uiGameplay = this;
    BaseUI::Awake();
    // The drop-item page alone, the first time play is shown.
    if (!PrefsMgr::IsShowTutType(TutorialType::DropItem)) ShowTutorialPage(TutorialType::DropItem);
    for (int i = 0; i < VexaFramework::EnumCount<CategoryItemType>(); ++i)
        categoryFlipStatus[static_cast<CategoryItemType>(i)] = false;
    // The box inside which the circle menu may follow an object, in reference units.
    float rx = GameConfig::OriginScreenResolution.x;
    // The box is centred on zero and keeps 170 units clear of each edge. With a reference width of
    // 1920, hx is 960 and x runs from -790 to 790.
    float hx = rx / 2;
    // The height is the reference width scaled by the real screen's proportions: at a reference
    // width of 1920, a screen of 2400 by 1080 gives 864, so hy is 432 and y runs from -262 to 262.
    // A screen width of zero would divide by zero, so the reference height stands in.
    float hy = Screen::width() > 0 ? rx * static_cast<float>(Screen::height()) / static_cast<float>(Screen::width()) / 2
                                   : GameConfig::OriginScreenResolution.y / 2;
    minXMenuAction = 170 - hx;
    maxXMenuAction = hx - 170;
    minYMenuAction = 170 - hy;
    maxYMenuAction = hy - 170;
}

// A missing or invalid template makes the whole layout invalid, not just the menu that wanted it.
// The background and weather tiles are loaded while the menus are being built, so a failure there
// lets the building finish but makes the handlers that test layoutValid_ ignore later taps.
std::shared_ptr<const Template> UIGameplay::LoadTemplate(std::string_view path) {
    auto t = Resources::Load<Template>(path);
    if (t && t->valid()) return t;
    Log::Error("UIGameplay: missing template " + std::string(path));
    layoutValid_ = false;
    return nullptr;
}

// The menu builders dereference these without a test and rely on SetUIEvents to stop first when
// one failed to load. A template added here gets the same guard by going through LoadTemplate.
void UIGameplay::LoadPrefab() {
    itemPrefab = LoadTemplate("UI/ItemPrefab");
    itemSavePrefab = LoadTemplate("UI/ItemSavePrefab");
    menuItemPrefab = LoadTemplate("UI/menuItemPrefab");
    itemToolPrefab = LoadTemplate("UI/ItemToolPrefab");
    menuToolPrefab = LoadTemplate("UI/menuToolPrefab");
    menuActionPrefab = LoadTemplate("UI/menuActionPrefab");
    menuActionCirclePrefab = LoadTemplate("UI/menuActionCirclePrefab");
    itemActionPrefab = LoadTemplate("UI/ItemActionPrefab");
    itemActionPrefabCircle = LoadTemplate("UI/ItemActionPrefabCircle");
    groupItemAction = LoadTemplate("UI/GroupActionItem");
}

// Finds a required node, either directly under the parent or at any depth, and returns null after
// logging when it isn't there. Callers carry on after a failure, so one run can report several
// missing pieces instead of stopping at the first.
Transform* UIGameplay::Need(const Transform* parent, std::string_view name, bool direct) {
    // A missing parent was reported already; its children are not reported again.
    if (!parent) {
        layoutValid_ = false;
        return nullptr;
    }
    Transform* t = direct ? TransformExtension::FindTransformWithPath(parent, name)
                          : TransformExtension::FindTransformRecursive(parent, name);
    if (!t) {
        Log::Error("UIGameplay: the layout has no \"" + std::string(name) + "\"" +
                   (direct ? " directly under \"" : " under \"") + parent->gameObject()->name + "\"");
        layoutValid_ = false;
    }
    return t;
}

// Adds a type check to Need: a node that exists but has no T is logged and invalidates the layout
// as well, so a missing component counts the same as a missing node.
template <class T>
T* UIGameplay::NeedComponent(const Transform* parent, std::string_view name, bool direct) {
    Transform* t = Need(parent, name, direct);
    if (!t) return nullptr;
    T* c = t->gameObject()->GetComponent<T>();
    if (!c) {
        Log::Error("UIGameplay: the layout's \"" + std::string(name) + "\" lacks a component it needs");
        layoutValid_ = false;
    }
    return c;
}

// Containers are looked up before the children searched beneath them, so a missing container gives
// one log line and quiet nulls below it. Calls whose result is dropped are there for their side
// effect: they invalidate the layout when a part that is looked up again by name later, such as an
// icon or an "active" mark, is absent.
void UIGameplay::GetAllComponents() {
    BaseUI::GetAllComponents();
    Transform* root = transform();
    auto object = [](Transform* t) { return t ? t->gameObject() : nullptr; };

    rectLeftContent = NeedComponent<RectTransform>(root, "left");
    Transform* tabs = Need(root, "containTabItem");
    goContainTabItem = object(tabs);
    rectContainMenuItem = NeedComponent<RectTransform>(root, "containMenuItem");
    Transform* menuAction = Need(root, "containMenuAction");
    rectContainMenuAction = menuAction ? RectOf(menuAction->gameObject()) : nullptr;
    Transform* topRight = Need(root, "topRight");
    Transform* bottomLeft = Need(root, "bottomLeft");
    goBottomLeft = object(bottomLeft);
    goBottomRight = object(Need(root, "bottomRight"));
    goTopRight = object(topRight);
    rectContainMenuRight = NeedComponent<RectTransform>(root, "containMenuRight");
    bt_ShowHideLeftContent = NeedComponent<Button>(root, "bt_ShowHideLeftContent");
    if (bt_ShowHideLeftContent) Need(bt_ShowHideLeftContent->transform(), "icon", true);
    bt_ShowHideTabRight = NeedComponent<Button>(root, "bt_ShowHideTabRight");
    if (bt_ShowHideTabRight) Need(bt_ShowHideTabRight->transform(), "icon", true);
    bt_ShowHideAll = NeedComponent<Button>(root, "bt_ShowHideAll");
    if (bt_ShowHideAll) {
        Need(bt_ShowHideAll->transform(), "icon_show", true);
        Need(bt_ShowHideAll->transform(), "icon_hide", true);
    }
    bt_PauseResume = NeedComponent<Button>(root, "bt_PauseResume");
    if (bt_PauseResume) {
        Need(bt_PauseResume->transform(), "icon_pause", true);
        Need(bt_PauseResume->transform(), "icon_resume", true);
    }
    panelResizeObject = object(Need(root, "panelResizeObject"));
    Transform* rightContent = Need(root, "containRightContent");
    goContainRightContent = object(rightContent);
    bt_tab_background = NeedComponent<Button>(rightContent, "bt_background");
    btTabWheather = NeedComponent<Button>(rightContent, "bt_wheather");
    btTabNewItem = NeedComponent<Button>(tabs, "bt_tabNew");
    btTabSave = NeedComponent<Button>(tabs, "bt_tabSave");
    for (Button* tab : {bt_tab_background.Get(), btTabWheather.Get(), btTabNewItem.Get(), btTabSave.Get()})
        if (tab) Need(tab->transform(), "active", true);
    containPanelController_ = Need(menuAction, "containPanelController", true);
    // Runs only if everything looked up so far was found. Fields assigned further down are still
    // empty at this point, so the action menu's build step can't count on them.
    if (layoutValid_) actionMenu.Build();

    Transform* gravity = Need(root, "panelChangeGravity");
    panelChangeGravity = object(gravity);
    sliderGravity = NeedComponent<Slider>(gravity, "SliderGravity");
    // The label is searched under the slider. When the slider is missing the parent passed is
    // null, which Need takes as reported already, so there is no second log line.
    txt_Gravity = NeedComponent<Text>(sliderGravity ? sliderGravity->transform() : nullptr, "txt_gravityScale");
    Transform* range = Need(root, "panelChangeRangeAttack");
    panelChangeRangeAttack = object(range);
    sliderRangeAttack = NeedComponent<Slider>(range, "SliderRangeAttack");
    txt_radiusAttack = NeedComponent<Text>(range, "txt_radiusAttack");
    Transform* liquid = Need(root, "panelChangeLevel");
    panelChangeLevelLiquid = object(liquid);
    sliderChangeLevelLiquid = NeedComponent<Slider>(liquid, "SliderLevelWater");
    animatorToastText = NeedComponent<UIAnimator>(root, "Toast");
    toast_ = animatorToastText ? animatorToastText->transform() : nullptr;
    txt_contentToast = NeedComponent<Text>(toast_.Get(), "txt_toast");

    Transform* teams = Need(root, "panelSetTeam");
    panelSetTeam = object(teams);
    if (teams) {
        // Buttons belong to teams by child position, so the children must stand in TeamLivingType
        // order; extra ones are ignored. With 3 children for 4 teams the layout becomes invalid,
        // and the smaller count used by the loop below keeps GetChild within range.
        if (teams->childCount() < VexaFramework::EnumCount<TeamLivingType>()) {
            Log::Error("UIGameplay: \"panelSetTeam\" needs one button per team");
            layoutValid_ = false;
        }
        for (int i = 0; i < std::min(teams->childCount(), VexaFramework::EnumCount<TeamLivingType>()); ++i)
            dictButtonSetTeams[static_cast<TeamLivingType>(i)] = teams->GetChild(i);
    }

    bt_slowMotion = NeedComponent<Button>(root, "bt_SlowMotion");
    if (bt_slowMotion) NeedComponent<Image>(bt_slowMotion->transform(), "icon", true);
    rectContainMiniAction = NeedComponent<RectTransform>(root, "containMiniAction");
    if (RectTransform* mini = rectContainMiniAction.Get()) {
        animatorMiniAction = mini->gameObject()->GetComponent<UIAnimator>();
        if (!animatorMiniAction || mini->transform()->childCount() < 2) {
            Log::Error("UIGameplay: \"containMiniAction\" needs an animator and two bar holders");
            layoutValid_ = false;
        }
    }
    // The same guard as for the action menu. The flip, auto-attack, save and store buttons are
    // looked up after this block, so neither call may expect them yet.
    if (layoutValid_) {
        miniActions.Build();
        panels.Bind();
    }

    bt_flip = NeedComponent<Button>(root, "bt_flip");
    if (Slider* slider = sliderRangeAttack.Get()) {
        slider->SetMaxValue(GameConfig::MaxRangeHumanAutoAttack);
        slider->SetMinValue(GameConfig::MinRangeHumanAutoAttack);
    }
    // The panels are drawn above the action menus.
    if (Transform* panels = containPanelController_.Get()) panels->SetAsLastSibling();
    btAutoAttackAll = NeedComponent<Button>(topRight, "bt_autoAttackAll");
    if (btAutoAttackAll) Need(btAutoAttackAll->transform(), "active", true);
    btSave = NeedComponent<Button>(menuAction, "bt_save");
    bt_store = NeedComponent<Button>(root, "bt_Shop");
    posBanner_ = NeedComponent<RectTransform>(root, "posBanner");
    // These four are looked up only to prove that they exist as buttons under "bottomLeft"; no
    // field keeps them.
    for (const char* name : {"bt_setting", "bt_clearLiving", "bt_clearAll", "bt_undo"})
        NeedComponent<Button>(bottomLeft, name);
}

// ---------------------------------------------------------------------------------------------
// Building the menus.

GameObject* UIGameplay::MakePanel(const Template& prefab, Transform* container, const std::string& title, bool fill,
                                  Transform** grid) {
    GameObject* panel = Instantiator::Instantiate(prefab, container ? container->gameObject() : nullptr);
    if (!panel) return nullptr;
    if (GameObject* label = Child(panel->transform(), "txt_group"))
        if (auto* text = label->GetComponent<Text>()) text->SetText(title);
    // Zero offsets lay the panel's edges on its anchors. The background and weather panels pass
    // false and keep the placing of their template.
    if (fill)
        if (RectTransform* rect = RectOf(panel)) {
            rect->SetOffsetMin({0, 0});
            rect->SetOffsetMax({0, 0});
        }
    *grid = TransformExtension::FindTransformRecursive(panel->transform(), "GroupItem");
    // The panel is returned even without a grid, so its tab can still open it. The null grid makes
    // NewButton return null, and the menu stays empty.
    if (!*grid) Log::Error("UIGameplay: the panel template " + prefab.path() + " has no \"GroupItem\"");
    return panel;
}

// The icon may be null: SetIcon then switches the image off and the tile is shown bare.
Transform* UIGameplay::MakeButton(const Template& prefab, Transform* grid, std::shared_ptr<Sprite> icon,
                                  std::function<void()> onClick) {
    Transform* item = NewButton(prefab, grid, std::move(onClick));
    if (item) SetIcon(item, std::move(icon));
    return item;
}

// The tile starts unmarked whatever state the template has, and the handler is attached only if
// the template's root carries a Button. A null grid or a failed instantiation gives null, which
// callers use to skip recording the button.
Transform* UIGameplay::NewButton(const Template& prefab, Transform* grid, std::function<void()> onClick) {
    if (!grid) return nullptr;
    GameObject* item = Instantiator::Instantiate(prefab, grid->gameObject());
    if (!item) return nullptr;
    if (auto* button = item->GetComponent<Button>()) button->onClick.AddListener(std::move(onClick));
    SetActiveMark(item->transform(), false);
    return item->transform();
}

void UIGameplay::SetIcon(const Transform* button, std::shared_ptr<Sprite> sprite) {
    GameObject* icon = Child(button, "icon");
    Image* image = icon ? icon->GetComponent<Image>() : nullptr;
    if (!image) return;
    image->sprite = std::move(sprite);
    // A button without an icon shows its tile bare rather than a white square.
    image->SetEnabled(image->sprite != nullptr);
}

// The references used here were checked by GetAllComponents and LoadPrefab, so one test at the top
// covers them. A category tab found missing in BuildCategoryMenus clears the flag after that test:
// the remaining menus are still built and bound, but the handlers that look at the flag ignore
// their taps.
void UIGameplay::SetUIEvents() {
    BaseUI::SetUIEvents();
    if (!layoutValid_) return;
    BuildCategoryMenus();
    Transform* grid = nullptr;
    goMenuNewItem = MakePanel(*menuItemPrefab, rectContainMenuItem->transform(), "New Items", true, &grid);
    rectContentNewItem = grid ? RectOf(grid->gameObject()) : nullptr;
    goMenuSaveItem = MakePanel(*menuItemPrefab, rectContainMenuItem->transform(), "Save Items", true, &grid);
    rectContentSaveItem = grid ? RectOf(grid->gameObject()) : nullptr;
    // A centred grid puts a lone tile in the middle column; saved groups fill from the first.
    if (auto* layout = grid ? grid->gameObject()->GetComponent<GridLayoutGroup>() : nullptr)
        layout->childAlignment = TextAnchor::UpperLeft;
    BuildBackgroundMenu();
    BuildWheatherMenu();
    bt_tab_background->onClick.AddListener([this] { OnClickTabBackGround(); });
    btTabWheather->onClick.AddListener([this] { OnClickTabWheather(); });
    btTabNewItem->onClick.AddListener([this] { OnClickTabNew(); });
    btTabSave->onClick.AddListener([this] { OnClickTabSave(); });
    sliderChangeLevelLiquid->onValueChanged.AddListener([this](float v) { OnSliderLevelLiquidChange(v); });
    toolbar.Bind();
}

// For each row this finds the tab on its side, makes the panel, fills the grid with item buttons
// and records all three in dictMenuGroupItems, which OnClickTab works from. The handlers capture
// category and id by value, because a tap comes long after the loop variables are gone.
void UIGameplay::BuildCategoryMenus() {
    GameDataMgr* data = Data();
    for (const CategoryTab& entry : kCategoryTabs) {
        CategoryItemType c = entry.category;
        Transform* side = entry.right ? goContainRightContent->transform() : goContainTabItem->transform();
        Button* tabButton = NeedComponent<Button>(side, entry.tab);
        // A category without its tab gets no panel and no map entry, so OnClickTab finds nothing
        // for it and returns.
        if (!tabButton) continue;
        Transform* tab = tabButton->transform();
        Need(tab, "active", true);
        Need(tab, "tagnew");
        (entry.right ? dictTabMenuRight : dictTabMenuLeft)[c] = tab;
        tabButton->onClick.AddListener([this, c] { OnClickTab(c, false); });

        const Template& panelPrefab = entry.right ? *menuToolPrefab : *menuItemPrefab;
        const Template& buttonPrefab = entry.right ? *itemToolPrefab : *itemPrefab;
        Transform* container = entry.right ? rectContainMenuRight->transform() : rectContainMenuItem->transform();
        Transform* grid = nullptr;
        GameObject* panel = MakePanel(panelPrefab, container, EnumName(c), true, &grid);
        if (data && grid)
            for (ObjectID id : data->GetWeaponsGroup(c)) {
                const GameDataMgr::DataItem& row = data->GetDataItem(id);
                // A row without a menu picture gets no button and no entry in dictButtonWeapons,
                // so ItemButton returns null for that id and setting its marks does nothing.
                if (row.spriteUIPath.empty()) continue;
                Transform* button = MakeButton(buttonPrefab, grid, UltilsFuntion::LoadSpriteFromPath(row.spriteUIPath),
                                               [this, c, id] { OnClickItem(c, id); });
                if (!button) continue;
                // A hidden item still has its button and its map entry, only switched off, so
                // lookups and marks work for it as for the others.
                button->gameObject()->SetActive(!data->IsHideItem(id));
                // A drag out of the menu makes the button's item.
                if (auto* drag = button->gameObject()->GetComponent<ItemUIEventController>()) drag->SetIdItem(id);
                bool isNew = IsNewItem(id);
                SetNewMark(button, isNew);
                // One new item is enough to light the tab. OnClickNewItem puts the tab's mark out
                // once no item of the category is marked new.
                if (isNew) SetNewMark(tab, true);
                // The second half of the key tells a built-in item from a user-made one that
                // shares its id; AddMobButton stores the latter under its file path.
                dictButtonWeapons[{id, ""}] = button;
            }
        dictMenuGroupItems[c] = {tab, panel ? panel->transform() : nullptr, grid};
    }
}

void UIGameplay::BuildBackgroundMenu() {
    GameDataMgr* data = Data();
    auto prefab = LoadTemplate(kItemBgPrefab);
    Transform* grid = nullptr;
    goMenuBackground = MakePanel(*menuToolPrefab, rectContainMenuRight->transform(), "Background", false, &grid);
    // The panel exists by now, so without game data or the tile template its tab still has
    // something to open, just with no buttons in it.
    if (!data || !prefab) return;
    for (const auto& row : data->dataBackgrounds) {
        BackgroundType bg = row.bgId;
        // Copied for the handler: OnClickBackground joins it with the map number at the time of
        // the tap, so the same button can load a different file on another map.
        std::string prefix = row.prefixPrefabName;
        Transform* button = MakeButton(*prefab, grid, UltilsFuntion::LoadSpriteFromPath(row.iconUIPath),
                                       [this, bg, prefix] { OnClickBackground(bg, prefix); });
        SetNewMark(button, false);
        if (button) dictButtonBg[bg] = button;
    }
}

void UIGameplay::BuildWheatherMenu() {
    GameDataMgr* data = Data();
    auto prefab = LoadTemplate(kItemWheatherPrefab);
    Transform* grid = nullptr;
    // The title is what the player reads, spelt right; the code keeps its names.
    goMenuWheather = MakePanel(*menuToolPrefab, rectContainMenuRight->transform(), "Weather", false, &grid);
    if (!data || !prefab) return;
    for (const auto& [id, row] : data->dictDataWheathers) {
        WheatherType type = id;
        // NewButton rather than MakeButton, because setting a null icon would switch the image
        // off, while a row without a picture needs the template's own drawing to stay visible.
        Transform* button = NewButton(*prefab, grid, [this, type] { OnClickWheather(type); });
        if (!button) continue;
        // No icon of its own: the template's drawing in black.
        if (row.iconUIPath.empty()) {
            if (GameObject* icon = Child(button, "icon"))
                if (auto* image = icon->GetComponent<Image>()) image->color = Color{0, 0, 0, 1};
        } else {
            SetIcon(button, UltilsFuntion::LoadSpriteFromPath(row.iconUIPath));
        }
        SetNewMark(button, false);
        dictButtonWheather[type] = button;
    }
}

// The handlers hold a bare pointer to the screen, so they must be removed before it is destroyed;
// the tokens let RemoveDelegateEvent take off exactly these five. Item lists are kept up to date
// through these events: DeleteItemSave, for example, only raises onDeleteSaveFile, and
// OnDeleteSaveFile then removes the button.
void UIGameplay::AddDelegateEvent() {
    GameMgr* game = Game();
    if (!game || !game->gameEvents) return;
    GameEvents& events = *game->gameEvents;
    clickNewItemToken_ = events.onClickNewItem.Add([this](ObjectID id) { OnClickNewItem(id); });
    addMobToken_ = events.onAddMobFile.Add([this](std::shared_ptr<DataMobFile> r) { OnAddMobFileEvent(r); });
    deleteMobToken_ = events.onDeleteMobFile.Add([this](std::shared_ptr<DataMobFile> r) { OnDeleteMobFileEvent(r); });
    addSaveToken_ = events.onAddSaveFile.Add([this](std::string id, std::string name) { OnAddNewSaveFile(id, name); });
    deleteSaveToken_ = events.onDeleteSaveFile.Add([this](std::string id) { OnDeleteSaveFile(id); });
}

// When the game manager or its events are already gone there is nothing left to unsubscribe from,
// so the tokens are simply left as they are.
void UIGameplay::RemoveDelegateEvent() {
    GameMgr* game = Game();
    if (!game || !game->gameEvents) return;
    GameEvents& events = *game->gameEvents;
    events.onClickNewItem.Remove(clickNewItemToken_);
    events.onAddMobFile.Remove(addMobToken_);
    events.onDeleteMobFile.Remove(deleteMobToken_);
    events.onAddSaveFile.Remove(addSaveToken_);
    events.onDeleteSaveFile.Remove(deleteSaveToken_);
}

// ---------------------------------------------------------------------------------------------
// Showing, hiding, the first frame and the reset.

void UIGameplay::OnEnable() {
    BaseUI::OnEnable();
    GameMgr* game = Game();
    // The reset comes before the field starts to check input, so a choice left from the last
    // showing is gone before a touch can use it.
    if (layoutValid_) ResetUI();
    if (GameplayMgr* field = GameplayMgr::Current()) field->StartCheckInputAction();
    if (layoutValid_) {
        LoadMobItems();
        // ResetUI leaves background and weather alone, so each showing puts them back here. Going
        // through the tap handlers also moves the active marks to the right tiles.
        OnClickBackground(BackgroundType::Default, "");
        OnClickWheather(WheatherType::None);
    }
    if (game && game->mainCamera) game->mainCamera->orthographicSize = GameConfig::DEFAULT_ZOOM_CAM_GAMEPLAY;
    if (game) {
        // The callback runs later, when this screen may have been destroyed; the reference then
        // yields null, where a captured pointer would dangle.
        Ref<UIGameplay> self = this;
        // At the end of the frame the layout has been placed on the canvas.
        game->WaitEndOfFrame([self] {
            if (UIGameplay* screen = self.Get()) screen->PlaceBanner();
        });
    }
}

void UIGameplay::OnDisable() {
    BaseUI::OnDisable();
    if (GameplayMgr* field = GameplayMgr::Current()) field->StopCheckInputAction();
    ClearBackground();
}

// The new-item grid is sized after LoadNewItem has filled it, because its height comes from the
// number of children. LoadAllSaveGroupFile only queues names, so no record is read here.
void UIGameplay::Start() {
    if (!layoutValid_) return;
    if (Button* flip = bt_flip.Get()) flip->transform()->SetAsLastSibling();
    for (auto& [category, group] : dictMenuGroupItems) SizeGridParent(group.grid.Get());
    LoadNewItem();
    LoadAllSaveGroupFile();
    SizeGridParent(rectContentNewItem ? rectContentNewItem->transform() : nullptr);
}

// Works through the saved-group queue a little at a time, at most kSaveGroupsPerFrame entries a
// frame; with an empty queue the call returns at once.
void UIGameplay::Update() {
    actionMenu.Update();
    LoadPendingSaveGroups(kSaveGroupsPerFrame);
}

// Sets the height of the grid's parent, not of the grid itself. Switched-off buttons are children
// too and count towards the rows.
void UIGameplay::SizeGridParent(Transform* grid) {
    if (!grid || !grid->parent()) return;
    RectTransform* parent = RectOf(grid->parent()->gameObject());
    if (!parent) return;
    // Rounds up to whole rows: with 3 columns, 7 children give (7 + 2) / 3 = 3 rows and 6 give 2.
    // An empty grid gives 0 rows, which leaves just the extra height.
    int rows = (grid->childCount() + kGridColumns - 1) / kGridColumns;
    parent->SetSizeWithCurrentAnchors(1, static_cast<float>(rows) * kGridRowHeight + kGridExtraHeight);
}

void UIGameplay::ResetUI() {
    if (!layoutValid_) return;
    // Opens the Living tab the way a tap does, except that the forced call asks for no
    // interstitial. The two calls after it clear the marks of the right tabs and close their
    // panels, so marks and panels agree.
    OnClickTab(CategoryItemType::Living, true);
    ResetClickTabRight();
    ResetMenuTabRight();
    HideAllMenuControll();
    SetActive(rectContainMenuAction.Get(), false);
    ShowAllMenu();
    // Nothing stays chosen, in the menus or in the play field (Clear All and a return from the
    // control panel come through here too).
    if (lastWeaponSelected != ItemKey{ObjectID::None, ""}) SetActiveMark(ItemButton(lastWeaponSelected), false);
    // Overwritten only after the old button's mark is off, since that button is found through this
    // key.
    lastWeaponSelected = {ObjectID::None, ""};
    SetActive(lastGoActiveNewItem.Get(), false);
    lastGoActiveNewItem = nullptr;
    ChooseInField(CategoryItemType::Living, ObjectID::None);
    SetActive(goBottomLeft.Get(), true);
    SetActive(goBottomRight.Get(), true);
    SetActive(goTopRight.Get(), true);
    toolbar.ResetTimeState();
    SetActive(toast_.Get(), false);
    if (UIAnimator* mini = animatorMiniAction.Get()) {
        mini->Play("Hide");
        mini->Finish();
    }
    objectHolding = nullptr;
}

// Switches the parts back on by name and sets the flag and the icons to match, so
// isShowingAllMenu, the icons and what is on screen agree after a reset.
void UIGameplay::ShowAllMenu() {
    Transform* root = transform();
    for (const char* name : {"bt_autoAttackAll", "bt_PauseResume", "bt_SlowMotion", "left", "containRightContent",
                             "bt_ShowHideLeftContent", "bt_ShowHideTabRight"})
        SetActive(Child(root, name), true);
    // Not in the list above because it depends on the left panel: the store button shows only
    // while the left content is out.
    SetActive(bt_store.Get(), isShowingLeftContent);
    isShowingAllMenu = true;
    if (Button* all = bt_ShowHideAll.Get()) {
        // With everything on screen, the icon for hiding is the visible one.
        SetActive(Child(all->transform(), "icon_show"), false);
        SetActive(Child(all->transform(), "icon_hide"), true);
    }
}

void UIGameplay::OffButtonSave() { SetActive(btSave.Get(), false); }

// The popup is opened first and then sent to the page. If the UI manager's tutorial reference is
// empty or of another class, the popup stays on whatever it opened with.
void UIGameplay::ShowTutorialPage(TutorialType page) {
    GameMgr* game = Game();
    if (!game || !game->popupMgr) return;
    if (!game->popupMgr->ShowPopup(UIName::UITutorial, CanvasType::CanvasPopupGameplay)) return;
    if (auto* tutorial = dynamic_cast<UITutorial*>(game->uiMgr->uiTutorial.Get())) tutorial->ForceShowTut(page, false);
}

// ResetUI leaves the toast object switched off, so it is switched on before the animation is asked
// to play. There is one label for all messages, so a newer text replaces the one being shown.
void UIGameplay::ShowToast(const std::string& text) {
    Transform* toast = toast_.Get();
    if (!toast) return;
    if (!toast->gameObject()->activeSelf()) toast->gameObject()->SetActive(true);
    if (UIAnimator* animator = animatorToastText.Get()) animator->Play("Show");
    if (Text* label = txt_contentToast.Get()) label->SetText(text);
}

void UIGameplay::PlaceBanner() {
    RectTransform* pos = posBanner_.Get();
    if (!pos) return;
    float p = pos->transform()->position().x;
    // Takes off the part of the width that lies outside the safe area: a marker at 300 on a screen
    // 2400 wide with a safe area 2300 wide gives 300 - 100 = 200. With isUseLoomit set, the plain
    // 300 is stored instead, after the log line has printed 200.
    GeneralVariables::posXBanner = p - (static_cast<float>(Screen::width()) - Screen::safeArea().width);
    Log::Info("posxBanner :" + Invariant::FormatGeneral(GeneralVariables::posXBanner, 7));
    if (GeneralVariables::isUseLoomit) GeneralVariables::posXBanner = p;
    GameMgr* game = Game();
    if (!game || !game->adsMgr) return;
    // The position above is stored whatever happens here. The banner itself is shown only if
    // remote configuration turns it on and the tutorial is not open.
    if (RemoteConfigMgr::GetValueRemoteConfig<bool>(FirebaseRemoteKey::TurnOnBannerGameplay) &&
        !game->popupMgr->CheckPopupActive(UIName::UITutorial))
        game->adsMgr->ShowBannerWithConfig();
}

// ---------------------------------------------------------------------------------------------
// Tabs.

void UIGameplay::RequestInterstitial() {
    GameMgr* game = Game();
    if (game && game->adsMgr)
        game->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General);
}

// The map holds both sides, so opening a left tab closes the Power and Tool panels along with the
// other left ones.
void UIGameplay::HideCategoryPanels() {
    for (auto& [category, group] : dictMenuGroupItems)
        if (Transform* panel = group.panel.Get()) panel->gameObject()->SetActive(false);
}

// A forced call comes from the reset and differs from a tap only in asking for no interstitial.
// Right-side categories toggle their panel and return before categorySelected and the left menus
// are touched. A left-side tab always ends up open, so tapping it twice doesn't close it.
void UIGameplay::OnClickTab(CategoryItemType group, bool forceActive) {
    if (!layoutValid_) return;
    if (!forceActive) RequestInterstitial();
    AnalyticsLogMgr::FireBaseLogEvent("ClickCategory", {{"Category", EnumName(group)}});
    auto it = dictMenuGroupItems.find(group);
    if (it == dictMenuGroupItems.end()) return;
    Transform* tab = it->second.tab.Get();
    GameObject* panel = it->second.panel ? it->second.panel->gameObject() : nullptr;
    if (std::find(menuSideRight.begin(), menuSideRight.end(), group) != menuSideRight.end()) {
        // All right-side marks go off before the toggle, which lights the one tab it opens;
        // without this the tab opened before would stay marked.
        ResetClickTabRight();
        ToggleRightPanel(panel, tab);
        return;
    }
    categorySelected = group;
    SetActive(rectContainMenuItem.Get(), true);
    SetActive(rectContainMenuAction.Get(), false);
    SetActive(goMenuNewItem.Get(), false);
    SetActive(goMenuSaveItem.Get(), false);
    SetActiveMark(btTabNewItem ? btTabNewItem->transform() : nullptr, false);
    SetActiveMark(btTabSave ? btTabSave->transform() : nullptr, false);
    HideCategoryPanels();
    for (auto& [category, leftTab] : dictTabMenuLeft) SetActiveMark(leftTab.Get(), false);
    SetActiveMark(tab, true);
    SetActive(panel, true);
    // The flip setting is kept per category, so coming back to a tab brings back the setting last
    // used there.
    isFlipSelectedItem = categoryFlipStatus[group];
}

// Keeps to one open right panel: the panel opened last is hidden before the next is shown. Tapping
// Power and then Tool swaps the panels, and tapping Tool again closes it. The remembered panel may
// be closed already, in which case hiding it again changes nothing.
void UIGameplay::ToggleRightPanel(GameObject* panel, Transform* tab) {
    if (!panel) return;
    if (panel->activeSelf()) {
        SetActiveMark(tab, false);
        panel->SetActive(false);
        return;
    }
    SetActive(lastMenuRightActived.Get(), false);
    SetActiveMark(tab, true);
    panel->SetActive(true);
    lastMenuRightActived = panel;
}

// Clears marks and leaves the panels alone. Tab taps depend on that: ToggleRightPanel decides by
// whether its panel is still active, so if the panels were hidden here too, a second tap would
// reopen a panel instead of closing it.
void UIGameplay::ResetClickTabRight() {
    for (auto* tab : {dictTabMenuRight[CategoryItemType::Power].Get(), dictTabMenuRight[CategoryItemType::Tool].Get()})
        SetActiveMark(tab, false);
    SetActiveMark(bt_tab_background ? bt_tab_background->transform() : nullptr, false);
    SetActiveMark(btTabWheather ? btTabWheather->transform() : nullptr, false);
}

// Goes through the container's children instead of a list of panels, so the category, background
// and weather panels are all covered.
void UIGameplay::ResetMenuTabRight() {
    RectTransform* right = rectContainMenuRight.Get();
    if (!right) return;
    for (int i = 0; i < right->transform()->childCount(); ++i)
        right->transform()->GetChild(i)->gameObject()->SetActive(false);
}

// The New, Save and category panels share one container, so each of their tabs hides the other two
// kinds and clears their marks before the result is drawn.
void UIGameplay::OnClickTabNew() {
    if (!layoutValid_) return;
    SetActive(rectContainMenuItem.Get(), true);
    SetActive(rectContainMenuAction.Get(), false);
    SetActive(goMenuNewItem.Get(), true);
    SetActiveMark(btTabNewItem->transform(), true);
    SetActive(goMenuSaveItem.Get(), false);
    SetActiveMark(btTabSave->transform(), false);
    HideCategoryPanels();
    for (auto& [category, leftTab] : dictTabMenuLeft) SetActiveMark(leftTab.Get(), false);
    // New items share one flip setting. It is taken over only when the current choice is itself in
    // the New list; otherwise the setting of the chosen item's category stays in force.
    if (dictNewItems.count(lastWeaponSelected.first)) isFlipSelectedItem = isFlipedTabNew;
}

// Closes the same panels as the New tab does, but leaves the flip setting as it was.
void UIGameplay::OnClickTabSave() {
    if (!layoutValid_) return;
    SetActive(rectContainMenuItem.Get(), true);
    SetActive(rectContainMenuAction.Get(), false);
    SetActive(goMenuSaveItem.Get(), true);
    SetActiveMark(btTabSave->transform(), true);
    SetActive(goMenuNewItem.Get(), false);
    SetActiveMark(btTabNewItem->transform(), false);
    HideCategoryPanels();
    for (auto& [category, leftTab] : dictTabMenuLeft) SetActiveMark(leftTab.Get(), false);
}

void UIGameplay::OnClickTabBackGround() {
    if (!layoutValid_) return;
    ResetClickTabRight();
    ToggleRightPanel(goMenuBackground.Get(), bt_tab_background->transform());
}

void UIGameplay::OnClickTabWheather() {
    if (!layoutValid_) return;
    ResetClickTabRight();
    ToggleRightPanel(goMenuWheather.Get(), btTabWheather->transform());
}

// ---------------------------------------------------------------------------------------------
// New items.

bool UIGameplay::IsNewItem(ObjectID id) const {
    GameDataMgr* data = Data();
    // Both sources must call the item new: the game data and the stored preferences, which are
    // told of a tap through PrefsMgr::ClickNewItem.
    return PrefsMgr::IsNewItem(id) && data && data->IsNewItem(id);
}

void UIGameplay::LoadNewItem() {
    GameDataMgr* data = Data();
    Transform* grid = rectContentNewItem ? rectContentNewItem->transform() : nullptr;
    if (!data || !grid) return;
    // Loaded directly rather than with LoadTemplate, so a missing template leaves the New tab
    // empty without making the whole layout invalid.
    auto prefab = Resources::Load<Template>(kItemNewPrefab);
    if (!prefab || !prefab->valid()) {
        Log::Error(std::string("UIGameplay: missing template ") + kItemNewPrefab);
        return;
    }
    for (ObjectID id : data->newItems) {
        // An id that already has a button is skipped, so a repeated id in the data, or a second
        // call, adds nothing.
        if (dictNewItems.count(id)) continue;
        const GameDataMgr::DataItem* row = data->FindDataItem(id);
        Transform* button =
            MakeButton(*prefab, grid, row ? ItemIcon::Of(*row) : nullptr, [this, id] { OnClickNewItemButton(id); });
        if (!button) continue;
        SetNewMark(button, true);
        dictNewItems[id] = button;
    }
}

// An item in the New list can have a second button in its category's grid. The mark here is
// followed by lastGoActiveNewItem and the one in the grid by the shared item key, so both show the
// same choice.
void UIGameplay::OnClickNewItemButton(ObjectID id) {
    GameDataMgr* data = Data();
    auto it = dictNewItems.find(id);
    if (!data || it == dictNewItems.end()) return;
    // The old mark goes off before the new one goes on, so when both are the same object it ends
    // up lit.
    SetActive(lastGoActiveNewItem.Get(), false);
    GameObject* mark = ActiveMark(it->second.Get());
    SetActive(mark, true);
    lastGoActiveNewItem = mark;
    ItemKey key{id, ""};
    CategoryItemType category = data->GetCategoryWeapon(id);
    if (lastWeaponSelected == key) {
        // Pressed again: the item stays chosen (the grid's own button lets it go instead).
        ChooseInField(category, id);
        SetMark(key, true);
        return;
    }
    PrefsMgr::ClickNewItem(id);
    const GameDataMgr::DataItem* row = data->FindDataItem(id);
    ShowToast(row ? row->name : EnumName(id));
    // The previous choice is unmarked through its key, which may belong to a user-made item or a
    // saved group as well, so choosing here clears a mark in those menus too.
    if (lastWeaponSelected != ItemKey{ObjectID::None, ""}) SetMark(lastWeaponSelected, false);
    SetMark(key, true);
    ChooseInField(category, id);
    lastWeaponSelected = key;
}

// ---------------------------------------------------------------------------------------------
// Saved groups.

std::shared_ptr<Sprite> UIGameplay::IconFromBytes(const std::vector<uint8_t>& bytes, const std::string& what,
                                                  PngLimits limits) {
    // Null means the picture was refused, and callers carry on without it: a saved group falls
    // back to the placeholder and a user-made item shows a bare tile.
    std::string error;
    // The decoder reads the size from the header and refuses before it allocates.
    std::shared_ptr<Texture> decoded = ImageCodec::Decode(bytes.data(), bytes.size(), &error, limits);
    auto sprite = decoded ? UltilsFuntion::CreateSpriteFromTexture(decoded) : nullptr;
    if (!sprite || !sprite->texture) {
        Log::Warning("UIGameplay: " + what + " is refused (" + error + "); shown without it");
        return nullptr;
    }
    Texture& texture = *sprite->texture;
    int w = texture.width(), h = texture.height();
    if (w > kMaxIconSide || h > kMaxIconSide) {
        // Brings the longer side down to the limit and keeps the proportions. With a limit of 256,
        // a picture of 1024 by 10 is scaled by 0.25 to 256 by 3, as 2.5 rounds up. One of 1024 by
        // 1 would round to a height of zero, which the lower bound of 1 prevents.
        float scale = static_cast<float>(kMaxIconSide) / static_cast<float>(std::max(w, h));
        UltilsFuntion::Resize(texture, std::max(1, static_cast<int>(std::lround(w * scale))),
                              std::max(1, static_cast<int>(std::lround(h * scale))), false, FilterMode::Bilinear);
        // The first sprite was made at the old texture size, so a new one is made from the resized
        // texture.
        sprite = UltilsFuntion::CreateSpriteFromTexture(sprite->texture);
    }
    sprite->texture->filterMode = FilterMode::Bilinear;
    return sprite;
}

void UIGameplay::LoadAllSaveGroupFile() {
    const std::string& folder = GameConfig::PathSaveGroupFile;
    // Only names here: the files are read a few a frame from Update.
    auto idsOf = [&](const std::string& extension) {
        std::vector<std::string> ids;
        const std::string suffix = "." + extension;
        // Cuts folder and extension off each path: with the folder "a/" and the suffix ".ext",
        // "a/x1.ext" becomes "x1". The size test comes first because the lengths are unsigned, and
        // a path shorter than both together would wrap round to a huge count.
        for (const std::string& path : FileUltil::GetAllFilesNameInDirectory(folder, extension))
            if (path.size() >= folder.size() + suffix.size() && path.compare(0, folder.size(), folder) == 0)
                ids.push_back(path.substr(folder.size(), path.size() - folder.size() - suffix.size()));
        // Sorted, so the order of the menu doesn't depend on the order in which the file system
        // returns the names.
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    const std::vector<std::string> records = idsOf(GameConfig::SaveFileExtension);
    std::set<std::string> listed;
    for (const std::string& id : records) {
        // The drop's own rule: a group listed here can be dropped.
        if (!SaveGroupFile::IsSavedGroupId(id)) {
            Log::Warning("UIGameplay: the saved-group file name \"" + Printable(id) +
                         "\" is not one a group can have; not listed");
            continue;
        }
        if (listed.insert(id).second) pendingSaveGroups_.push_back(id);
    }
    // The record is written last: a thumbnail without one is what a save cut short leaves.
    std::set<std::string> all(records.begin(), records.end());
    // Only pictures whose name a saved group could have are removed, so other images in the folder
    // stay. The records were listed before the pictures, and a name found among them protects its
    // thumbnail.
    for (const std::string& id : idsOf("png"))
        if (SaveGroupFile::IsSavedGroupId(id) && !all.count(id)) {
            Log::Info("UIGameplay: the thumbnail of the unfinished group " + id + " removed");
            FileUltil::DeleteFile(SaveGroupFile::ThumbnailPath(id));
        }
}

void UIGameplay::LoadPendingSaveGroups(int count) {
    // Records hold their thumbnail's bytes as numbers and may be megabytes each: past a budget
    // of text a frame the rest waits, so that big groups spread over frames too.
    size_t bytesRead = 0;
    // The budget is tested before a file is read, so a single record larger than the budget still
    // gets through and the queue keeps moving. With a budget of 1 MB and records of 0.6 MB, two
    // are read in one frame and the third waits.
    for (; count > 0 && !pendingSaveGroups_.empty() && bytesRead < kSaveGroupBytesPerFrame; --count) {
        std::string id = std::move(pendingSaveGroups_.front());
        pendingSaveGroups_.pop_front();
        // A group saved while the queue was waiting has its button already, through the save
        // event, so its record isn't read. The skipped entry still uses up one of this frame's
        // count.
        if (ItemButton({ObjectID::None, GameConfig::PathSaveGroupFile + id})) continue;
        // One file that cannot be read never stops the listing.
        std::string error;
        auto text = FileUltil::ReadFile(SaveGroupFile::GroupPath(id), SaveGroupFile::kMaxFileBytes, &error);
        ++saveGroupRecordsRead_;
        // A failed read adds nothing to the budget but does use up a count, so a folder of
        // unreadable files is still spread over several frames.
        if (text) bytesRead += text->size();
        ModelGroupObjectData group;
        RecordStatus status;
        if (!text) status = {false, error.empty() ? "unreadable" : error};
        else status = SaveGroupFile::Read(*text, group);
        if (!status) {
            Log::Warning("UIGameplay: the saved group " + id + " cannot be read (" + status.error + "); not listed");
            continue;
        }
        // Uses the method that answers the save event, so groups read from disk and groups just
        // saved get the same button and the same key.
        OnAddNewSaveFile(id, group.name);
    }
}

// A thumbnail that is missing, unreadable or refused ends in the placeholder, so the group can
// still be chosen. The file size is limited when the file is read, and the picture's side when it
// is decoded.
std::shared_ptr<Sprite> UIGameplay::ThumbnailOf(const std::string& idSaveFile) {
    std::string png = SaveGroupFile::ThumbnailPath(idSaveFile);
    std::shared_ptr<Sprite> thumbnail;
    if (FileUltil::IsFileExists(png)) {
        std::string error;
        if (auto bytes = FileUltil::ReadFileByte(png, kMaxThumbnailBytes, &error))
            thumbnail = IconFromBytes(*bytes, "the thumbnail of " + idSaveFile,
                                      PngLimits{kMaxThumbnailBytes, kMaxThumbnailSide});
        else Log::Warning("UIGameplay: the thumbnail of " + idSaveFile + " cannot be read (" + error + ")");
    }
    return thumbnail ? thumbnail : UltilsFuntion::LoadSpriteFromPath(kThumbnailPlaceholder);
}

void UIGameplay::OnAddNewSaveFile(const std::string& idSaveFile, const std::string& fileName) {
    Transform* grid = rectContentSaveItem ? rectContentSaveItem->transform() : nullptr;
    if (!layoutValid_ || !grid || !itemSavePrefab) return;
    ItemKey key{ObjectID::None, GameConfig::PathSaveGroupFile + idSaveFile};
    // Both the queue and the save event can name the same group; whichever comes second stops
    // here, so there is never a second button for one key.
    if (ItemButton(key)) return;
    Transform* button = MakeButton(*itemSavePrefab, grid, ThumbnailOf(idSaveFile),
                                   [this, idSaveFile, fileName] { OnClickItemSave(idSaveFile, fileName); });
    if (!button) return;
    // The delete button sits inside the tile and has its own handler. It passes the id alone,
    // since the files and the key can be worked out from that.
    TransformExtension::AddOnClickEventToButton(button, "bt_delete",
                                                [this, idSaveFile] { OnClickDeleteItemSave(idSaveFile); });
    dictButtonWeapons[key] = button;
}

void UIGameplay::OnDeleteSaveFile(const std::string& idSaveFile) {
    auto it = dictButtonWeapons.find({ObjectID::None, GameConfig::PathSaveGroupFile + idSaveFile});
    if (it == dictButtonWeapons.end()) return;
    if (Transform* button = it->second.Get()) DestroyObject(button->gameObject());
    // Erased together with the button, so a group saved later under the same id is not turned away
    // as already listed.
    dictButtonWeapons.erase(it);
}

// Nothing is deleted until the popup calls back. The callback keeps its own copy of the id and a
// reference to the screen, because the popup may be answered after the screen has been destroyed.
void UIGameplay::OnClickDeleteItemSave(const std::string& id) {
    GameMgr* game = Game();
    if (!game || !game->popupMgr) return;
    game->popupMgr->ShowPopup(UIName::PopupConfirmDeleteFile, CanvasType::CanvasPopupGameplay);
    Ref<UIGameplay> self = this;
    if (auto* popup = dynamic_cast<PopupConfirmDeleteFile*>(game->uiMgr->popupConfirmDeleteFile.Get()))
        popup->SetCallBackButtonEvent(
            [self, id] {
                if (UIGameplay* screen = self.Get()) screen->DeleteItemSave(id);
            },
            nullptr);
}

// If this group is the current choice, the field lets it go before the files disappear, so the
// field isn't left holding a group that can't be loaded.
void UIGameplay::DeleteItemSave(const std::string& id) {
    ItemKey key{ObjectID::None, GameConfig::PathSaveGroupFile + id};
    if (lastWeaponSelected == key) {
        ChooseInField(CategoryItemType::Living, ObjectID::None);
        lastWeaponSelected = {ObjectID::None, ""};
    }
    // The thumbnail goes before the record. If the deletion is cut short between the two, the
    // record is still there and the group is listed with the placeholder, ready to be deleted
    // again.
    FileUltil::DeleteFile(SaveGroupFile::ThumbnailPath(id));
    FileUltil::DeleteFile(SaveGroupFile::GroupPath(id));
    // The button is removed by OnDeleteSaveFile in answer to this event, not here, so other
    // listeners learn of the deletion in the same way.
    if (GameMgr* game = Game()) game->gameEvents->onDeleteSaveFile.Invoke(id);
}

// ---------------------------------------------------------------------------------------------
// User-made items.

Transform* UIGameplay::MobButton(const DataMobFile* record) const {
    // Records are matched by address, not by content, so two records with equal fields count as
    // two items. Null also covers a record whose button has been destroyed.
    for (auto& [r, button] : dictMobItems)
        if (r.get() == record) return button.Get();
    return nullptr;
}

void UIGameplay::AddMobButton(const std::shared_ptr<DataMobFile>& record) {
    CategoryItemType category = record->category;
    // The category comes from the record, so its range is tested before it is used. User-made
    // items can join left-side menus only; one that names Power or Tool, or no category at all, is
    // logged and left out.
    if (!VexaFramework::EnumInRange(category) ||
        std::find(menuSideRight.begin(), menuSideRight.end(), category) != menuSideRight.end()) {
        Log::Warning("UIGameplay: the user-made item " + record->fileName + " names no menu it can join; not listed");
        return;
    }
    auto group = dictMenuGroupItems.find(category);
    Transform* grid = group != dictMenuGroupItems.end() ? group->second.grid.Get() : nullptr;
    if (!grid || !itemPrefab) return;
    ObjectID id = record->idItem;
    // The handler shares ownership of the record, which therefore stays alive as long as the
    // button can still be tapped.
    std::shared_ptr<DataMobFile> data = record;
    Transform* button =
        MakeButton(*itemPrefab, grid, nullptr, [this, category, id, data] { OnClickItemMob(category, id, data); });
    if (!button) return;
    SetNewMark(button, false);
    // A drag out of the menu could make only the plain item under the user's one: a tap chooses it.
    if (auto* drag = button->gameObject()->GetComponent<ItemUIEventController>()) drag->SetEnabled(false);
    // OnDeleteMobFileEvent rebuilds this key from the record, so its id and file name must not
    // change while the item is listed, or the entry would not be found again.
    dictButtonWeapons[{id, GameConfig::PathSaveModFile + record->fileName}] = button;
    dictMobItems.emplace_back(record, button);
}

// The icon is decoded again on each call, so an edited picture shows up. A record that isn't in
// use keeps its button, which is only hidden and comes back once the record is in use.
void UIGameplay::RefreshMobButton(const DataMobFile& record, Transform* button) {
    if (!button) return;
    SetIcon(button,
            record.iconData.empty() ? nullptr : IconFromBytes(record.iconData, "the icon of " + record.fileName));
    button->gameObject()->SetActive(record.isUsing);
}

// Runs at each showing: records without a button get one, and then all of them are refreshed, so
// changes made while the screen was away appear. A record that AddMobButton turned down has no
// button, and the refresh does nothing for it.
void UIGameplay::LoadMobItems() {
    GameDataMgr* data = Data();
    if (!data || !layoutValid_) return;
    for (const auto& record : data->dataMob) {
        if (!record) continue;
        if (!MobButton(record.get())) AddMobButton(record);
        RefreshMobButton(*record, MobButton(record.get()));
    }
}

// A record that is already listed is ignored, not refreshed; its changes appear at the next
// showing, through LoadMobItems.
void UIGameplay::OnAddMobFileEvent(const std::shared_ptr<DataMobFile>& record) {
    if (!record || !layoutValid_ || MobButton(record.get())) return;
    AddMobButton(record);
    RefreshMobButton(*record, MobButton(record.get()));
}

void UIGameplay::OnDeleteMobFileEvent(const std::shared_ptr<DataMobFile>& record) {
    if (!record) return;
    auto it = std::find_if(dictMobItems.begin(), dictMobItems.end(), [&](auto& e) { return e.first == record; });
    if (it == dictMobItems.end()) return;
    if (Transform* button = it->second.Get()) DestroyObject(button->gameObject());
    dictMobItems.erase(it);
    // The same pair that AddMobButton stored. It removes the map entry and also tells whether the
    // deleted item was the current choice.
    ItemKey key{record->idItem, GameConfig::PathSaveModFile + record->fileName};
    dictButtonWeapons.erase(key);
    if (lastWeaponSelected == key) {
        // The field lets the deleted record go too, or the next tap would still drop it.
        lastWeaponSelected = {ObjectID::None, ""};
        ChooseInField(CategoryItemType::Living, ObjectID::None);
    }
}

// ---------------------------------------------------------------------------------------------
// Backgrounds and weather.

void UIGameplay::OnClickBackground(BackgroundType bgId, const std::string& prefixPrefab) {
    if (!layoutValid_) return;
    SetActive(goActiveItemBg.Get(), false);
    auto button = dictButtonBg.find(bgId);
    GameObject* mark = button != dictButtonBg.end() ? ActiveMark(button->second.Get()) : nullptr;
    SetActive(mark, true);
    goActiveItemBg = mark;
    // All loaded backgrounds are hidden before one is shown, so at most one is visible. Default
    // has no object of its own and simply leaves them all hidden.
    for (auto& [type, loaded] : dictGameobjectBackground) SetActive(loaded.Get(), false);
    if (bgId == BackgroundType::Default) return;
    GameObject* background = dictGameobjectBackground[bgId].Get();
    if (!background) {
        GameMgr* game = Game();
        // The selected map counts from 0 and the file names from 1: with the prefix "Sky" and
        // mapSelected at 2, the path is "Backgrounds/Sky3". Without a game manager the first map
        // is assumed.
        int map = game ? game->generalVariables->mapSelected + 1 : 1;
        std::string path = kBackgroundPath + prefixPrefab + std::to_string(map);
        auto prefab = Resources::Load<Template>(path);
        if (!prefab || !prefab->valid()) {
            // The set remembers the paths already reported, so repeated taps on a background that
            // can't be loaded log one error.
            if (backgroundsReported_.insert(path).second) Log::Error("UIGameplay: missing background " + path);
            // The lookup with square brackets above created an empty entry for this background,
            // which is taken out again here.
            dictGameobjectBackground.erase(bgId);
            return;
        }
        background = Instantiator::Instantiate(*prefab);
        if (!background) return;
        dictGameobjectBackground[bgId] = background;
    }
    background->SetActive(true);
}

// Loaded backgrounds are kept by type alone, without the map number. Destroying them when the
// screen closes makes the next showing load the file of the map selected then, instead of showing
// the old map's picture.
void UIGameplay::ClearBackground() {
    for (auto& [type, loaded] : dictGameobjectBackground) DestroyObject(loaded.Get());
    dictGameobjectBackground.clear();
}

// The mark is moved before the field is told. Tapping the active weather again does not switch it
// off, as it would for an item; choosing the None type does that.
void UIGameplay::OnClickWheather(WheatherType wheatherId) {
    if (!layoutValid_) return;
    SetActive(goActiveItemWheather.Get(), false);
    auto button = dictButtonWheather.find(wheatherId);
    GameObject* mark = button != dictButtonWheather.end() ? ActiveMark(button->second.Get()) : nullptr;
    SetActive(mark, true);
    goActiveItemWheather = mark;
    if (GameplayMgr* field = GameplayMgr::Current()) field->ChangeWheather(wheatherId);
}

// ---------------------------------------------------------------------------------------------
// Choosing items.

bool UIGameplay::ChooseItem(const ItemKey& key, const std::function<void()>& choose, const std::string& toast,
                            const std::function<void()>& beforeToast) {
    if (lastWeaponSelected == key) {
        // The same button again: a marked one lets the choice go, an unmarked one chooses again.
        GameObject* mark = ActiveMark(ItemButton(key));
        if (mark && mark->activeSelf()) {
            // Letting go leaves lastWeaponSelected as it is, so a third tap comes back to this
            // branch, finds the mark off and chooses again without a toast. False is returned in
            // this case alone, and OnClickItem uses it to close the level panel.
            ChooseInField(CategoryItemType::Living, ObjectID::None);
            mark->SetActive(false);
            return false;
        }
        choose();
        SetActive(mark, true);
        return true;
    }
    // Runs only when the choice moves to a different key, so repeated taps on one item don't
    // record it as seen again.
    if (beforeToast) beforeToast();
    ShowToast(toast);
    if (lastWeaponSelected != ItemKey{ObjectID::None, ""}) SetMark(lastWeaponSelected, false);
    SetMark(key, true);
    choose();
    // Stored last, because the lines above still need the old key to find the mark that has to go
    // off.
    lastWeaponSelected = key;
    return true;
}

void UIGameplay::OnClickItem(CategoryItemType categoryItem, ObjectID id) {
    if (!layoutValid_) return;
    AnalyticsLogMgr::FireBaseLogEvent("ClickItem", {{"ItemId", EnumName(id)}});
    RequestInterstitial();
    GameDataMgr* data = Data();
    const GameDataMgr::DataItem* row = data ? data->FindDataItem(id) : nullptr;
    bool marked = ChooseItem(
        {id, ""}, [categoryItem, id] { ChooseInField(categoryItem, id); }, row ? row->name : EnumName(id),
        [id] { PrefsMgr::ClickNewItem(id); });
    // Comes before the liquid test on purpose: for a liquid that belongs to Power, the reverse
    // order would open the level panel and close it again at once.
    if (categoryItem == CategoryItemType::Power) HidePanelChangeLevelLiquid();
    if (IsLiquidItem(id)) {
        if (marked) ShowPanelChangeLevelLiquid();
        else HidePanelChangeLevelLiquid();
    }
    if (GameMgr* game = Game()) game->gameEvents->onClickItem.Invoke(id);
    // An item tapped while the New panel is open takes the flip setting shared by that list;
    // otherwise the one kept for its category applies.
    isFlipSelectedItem = IsShown(goMenuNewItem ? goMenuNewItem->transform() : nullptr)
                             ? isFlipedTabNew
                             : categoryFlipStatus[categoryItem];
    // A tap on a left-side item closes whatever is open on the right. Right-side items leave their
    // panel open, so another one can be tapped straight away.
    if (std::find(menuSideRight.begin(), menuSideRight.end(), categoryItem) == menuSideRight.end()) {
        ResetClickTabRight();
        ResetMenuTabRight();
    }
}

// The record goes to the field along with the id, which is what tells the user's item from the
// plain one. No step before the toast is passed, so this tap doesn't mark the plain item with the
// same id as seen.
void UIGameplay::OnClickItemMob(CategoryItemType categoryItem, ObjectID id,
                                const std::shared_ptr<DataMobFile>& mobData) {
    if (!layoutValid_ || !mobData) return;
    AnalyticsLogMgr::FireBaseLogEvent("ClickItemMob", {{"ItemId", EnumName(id)}});
    RequestInterstitial();
    std::shared_ptr<DataMobFile> mob = mobData;
    ChooseItem(
        {id, GameConfig::PathSaveModFile + mobData->fileName},
        [categoryItem, id, mob] { ChooseInField(categoryItem, id, mob); }, mobData->itemName);
    if (categoryItem == CategoryItemType::Power) HidePanelChangeLevelLiquid();
    if (GameMgr* game = Game()) game->gameEvents->onClickItem.Invoke(id);
}

void UIGameplay::OnClickItemSave(const std::string& id, const std::string& fileName) {
    if (!layoutValid_) return;
    AnalyticsLogMgr::FireBaseLogEvent("ClickItemSave", {{"ItemId", fileName.empty() ? id : fileName}});
    RequestInterstitial();
    // A saved group lives in a left-side menu, so the right tabs and panels are closed, as for any
    // left-side item.
    ResetClickTabRight();
    ResetMenuTabRight();
    // A group has no item id, so its key carries the path instead and the field is called with
    // ClickSaveItem. For the same reason onClickItem is not raised for a group.
    ChooseItem(
        {ObjectID::None, GameConfig::PathSaveGroupFile + id},
        [id] {
            if (GameplayMgr* field = GameplayMgr::Current()) field->ClickSaveItem(id);
        },
        id);
}

void UIGameplay::OnClickNewItem(ObjectID id) {
    GameDataMgr* data = Data();
    if (!data) return;
    // The item's own mark goes off first, so the scan below counts only the items still new. With
    // two new items in a category, the first tap finds the other mark lit and leaves the tab
    // marked, and the second clears the tab.
    SetNewMark(ItemButton({id, ""}), false);
    CategoryItemType category = data->GetCategoryWeapon(id);
    for (ObjectID other : data->GetWeaponsGroup(category)) {
        GameObject* mark = NewMark(ItemButton({other, ""}));
        if (mark && mark->activeSelf()) return;
    }
    auto group = dictMenuGroupItems.find(category);
    if (group != dictMenuGroupItems.end()) SetNewMark(group->second.tab.Get(), false);
}

// ---------------------------------------------------------------------------------------------
// Panels and marks.

void UIGameplay::ShowPanelChangeLevelLiquid() {
    SetActive(panelChangeLevelLiquid.Get(), true);
    // Each opening starts at 0 instead of the level left over from the liquid chosen before.
    if (Slider* slider = sliderChangeLevelLiquid.Get()) slider->SetValue(0);
}

void UIGameplay::HidePanelChangeLevelLiquid() { SetActive(panelChangeLevelLiquid.Get(), false); }

void UIGameplay::OnSliderLevelLiquidChange(float value) {
    if (GameMgr* game = Game()) game->gameEvents->onChangeLevelLiquid.Invoke(value);
}

// The liquid level panel is not among these, because choosing and letting go of items opens and
// closes it.
void UIGameplay::HideAllMenuControll() {
    SetActive(panelResizeObject.Get(), false);
    SetActive(panelChangeGravity.Get(), false);
    SetActive(panelChangeRangeAttack.Get(), false);
    SetActive(panelSetTeam.Get(), false);
}

void UIGameplay::ActiveMenuItem() { SetActive(rectContainMenuItem.Get(), true); }

void UIGameplay::ForceShowMenuItem() { SetActive(rectContainMenuItem.Get(), true); }

// Null covers both a key that was never listed and a button that has since been destroyed. The
// mark helpers accept null, so callers can pass the result straight on.
Transform* UIGameplay::ItemButton(const ItemKey& key) const {
    auto it = dictButtonWeapons.find(key);
    return it != dictButtonWeapons.end() ? it->second.Get() : nullptr;
}

// Looks for a direct child only, so an object of the same name deeper inside the button isn't
// taken for the mark. The new mark below is searched at any depth instead.
GameObject* UIGameplay::ActiveMark(const Transform* button) {
    Transform* mark = button ? TransformExtension::FindTransformWithPath(button, "active") : nullptr;
    return mark ? mark->gameObject() : nullptr;
}

GameObject* UIGameplay::NewMark(const Transform* button) { return Child(button, "tagnew"); }

void UIGameplay::SetActiveMark(const Transform* button, bool on) { SetActive(ActiveMark(button), on); }

void UIGameplay::SetNewMark(const Transform* button, bool on) { SetActive(NewMark(button), on); }

// Does nothing for a key without a button, such as an item that has no menu picture, so a choice
// can be made without a tile to show it.
void UIGameplay::SetMark(const ItemKey& key, bool on) { SetActiveMark(ItemButton(key), on); }

}  // namespace Tumbleworks
