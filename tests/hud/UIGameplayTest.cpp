#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "framework/DataMobFile.h"
#include "framework/FileUltil.h"
#include "framework/GameConfig.h"
#include "framework/GameEvents.h"
#include "framework/PrefsMgr.h"
#include "framework/UltilsFuntion.h"
#include "hud/ItemIcon.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "playfield/ItemUIEventController.h"
#include "playfield/ModelGroupObjectData.h"
#include "playfield/PopupConfirmDeleteFile.h"
#include "playfield/SaveGroupFile.h"
#include "tests/hud/GameplayScreenFixture.h"

using namespace Tumbleworks;
using Platform::Transform;
using VexaFramework::GameConfig;
using VexaFramework::GameMgr;
using ItemKey = UIGameplay::ItemKey;

namespace {

class UIGameplayTest : public Testing::GameplayScreenFixture {
protected:
    float GridParentHeight(CategoryItemType c) {
        Transform* grid = ui().dictMenuGroupItems[c].grid.Get();
        return grid ? Platform::RectOf(grid->parent()->gameObject())->rect().height : -1;
    }
    Transform* Tab(CategoryItemType c) { return ui().dictMenuGroupItems[c].tab.Get(); }
    Transform* Panel(CategoryItemType c) { return ui().dictMenuGroupItems[c].panel.Get(); }
    Transform* Toast() { return Find("Toast"); }
    std::string ToastText() { return Find("txt_toast")->gameObject()->GetComponent<Platform::Text>()->text(); }
    /// Keeps only the first n rows of a category that have an icon, so its grid holds n buttons.
    void KeepRows(CategoryItemType c, int n) {
        auto& rows = data().dataWeapons;
        int kept = 0;
        for (auto it = rows.begin(); it != rows.end();)
            if (it->groupType == c && kept++ >= n) it = rows.erase(it);
            else ++it;
    }
    static std::shared_ptr<DataMobFile> Mod(const std::string& file, CategoryItemType c, ObjectID id) {
        auto r = std::make_shared<DataMobFile>();
        r->fileName = file;
        r->itemName = "My " + file;
        r->category = c;
        r->idItem = id;
        return r;
    }
    static std::vector<uint8_t> Png(int w, int h) {
        Platform::Texture t(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) t.SetPixel(x, y, Platform::Color{0.2f, 0.6f, 0.9f, 1});
        return Platform::PngCodec::Encode(t);
    }
    static std::shared_ptr<Platform::Sprite> Placeholder() {
        return VexaFramework::UltilsFuntion::LoadSpriteFromPath(UIGameplay::kThumbnailPlaceholder);
    }
    Platform::Image* SaveIcon(const std::string& id) {
        Transform* button = ui().ItemButton({ObjectID::None, GameConfig::PathSaveGroupFile + id});
        Transform* icon = button ? VexaFramework::TransformExtension::FindTransformRecursive(button, "icon") : nullptr;
        return icon ? icon->gameObject()->GetComponent<Platform::Image>() : nullptr;
    }
    void WriteGroup(const std::string& id, const std::string& name, bool thumbnail) {
        std::string folder = GameConfig::PathSaveGroupFile;
        std::filesystem::create_directories(folder);
        Tumbleworks::ModelGroupObjectData group;
        group.name = name;
        std::ofstream(folder + id + ".ragdollsav") << Tumbleworks::SaveGroupFile::Write(group);
        if (thumbnail) VexaFramework::FileUltil::WriteFile(folder + id + ".png", Png(8, 8));
    }
};

// From home, the map tile shows the screen over the map; its layout holds every child it needs,
// and the grids' parents take their height from their buttons on the first frame: none, one
// row and two rows (a category with no rows keeps its panel and an empty grid).
TEST_F(UIGameplayTest, TheScreenShowsOverTheMapAndSizesItsGrids) {
    KeepRows(CategoryItemType::Chemical, 3);
    KeepRows(CategoryItemType::Mechanics, 4);
    KeepRows(CategoryItemType::Vehicle, 0);
    Platform::LogCounter log;
    Click(VexaFramework::TransformExtension::FindTransformRecursive(game().uiMgr->uiHome->transform(), "map1"));
    Frames(2);
    ASSERT_NE(screen(), nullptr);
    EXPECT_TRUE(game().popupMgr->CheckPopupActive(UIName::UIGameplay));
    EXPECT_TRUE(ui().layoutValid());
    EXPECT_EQ(log.errors(), 0u);
    EXPECT_EQ(ui().dictMenuGroupItems.size(), 11u);
    EXPECT_FLOAT_EQ(GridParentHeight(CategoryItemType::Vehicle), 150);
    EXPECT_FLOAT_EQ(GridParentHeight(CategoryItemType::Chemical), 233);
    EXPECT_FLOAT_EQ(GridParentHeight(CategoryItemType::Mechanics), 316);
    EXPECT_NE(Panel(CategoryItemType::Vehicle), nullptr);
    // The Living menu opens; the map is played at the opening zoom with the map's own sky.
    EXPECT_TRUE(Shown(Panel(CategoryItemType::Living)));
    EXPECT_TRUE(Marked(Tab(CategoryItemType::Living)));
    EXPECT_FLOAT_EQ(game().mainCamera->orthographicSize, GameConfig::DEFAULT_ZOOM_CAM_GAMEPLAY);
    EXPECT_TRUE(Marked(ui().dictButtonBg[BackgroundType::Default].Get()));
    EXPECT_TRUE(Marked(ui().dictButtonWheather[WheatherType::None].Get()));
    // Every offered item has a button with its icon; a drag out of it makes that item.
    for (const auto& row : data().dataWeapons) {
        if (data().IsHideItem(row.id)) continue;
        Transform* button = ItemButton(row.id);
        ASSERT_NE(button, nullptr) << VexaFramework::EnumName(row.id);
        Transform* icon = VexaFramework::TransformExtension::FindTransformRecursive(button, "icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_NE(icon->gameObject()->GetComponent<Platform::Image>()->sprite, nullptr)
            << VexaFramework::EnumName(row.id);
        EXPECT_EQ(button->gameObject()->GetComponent<ItemUIEventController>()->idItem, row.id);
    }
    // The weather buttons are laid out in their grid with an icon each; "no weather" keeps the
    // template's drawing, tinted black.
    for (const auto& [type, button] : ui().dictButtonWheather) {
        SCOPED_TRACE(VexaFramework::EnumName(type));
        auto* rect = Platform::RectOf(button->gameObject());
        ASSERT_NE(rect, nullptr);
        EXPECT_GT(rect->rect().width, 0);
        auto* icon = VexaFramework::TransformExtension::FindTransformRecursive(button.Get(), "icon")
                         ->gameObject()
                         ->GetComponent<Platform::Image>();
        EXPECT_NE(icon->sprite, nullptr);
        EXPECT_TRUE(icon->enabled());
    }
    auto* none = VexaFramework::TransformExtension::FindTransformRecursive(
                     ui().dictButtonWheather[WheatherType::None].Get(), "icon")
                     ->gameObject()
                     ->GetComponent<Platform::Image>();
    EXPECT_EQ(none->color.r + none->color.g + none->color.b, 0);
}

// The follow box of the circle menu is measured on the screen the screen is made on.
TEST_F(UIGameplayTest, TheFollowBoxOnAWideScreen) {
    Platform::Screen::SetSize(2400, 1080);
    Platform::Input::SetScreenSize({2400, 1080});
    EnterPlay();
    EXPECT_FLOAT_EQ(ui().minXMenuAction, -380);
    EXPECT_FLOAT_EQ(ui().maxXMenuAction, 380);
    EXPECT_FLOAT_EQ(ui().minYMenuAction, -77.5f);
    EXPECT_FLOAT_EQ(ui().maxYMenuAction, 77.5f);
}

// The instance is pooled: later shows reuse it and build nothing, and a user-made item keeps
// exactly one button, hidden while its record is switched off.
TEST_F(UIGameplayTest, ShowingTwiceBuildsNothingNew) {
    auto mod = Mod("mine", CategoryItemType::Material, ObjectID::Wood);
    data().dataMob.push_back(mod);
    EnterPlay();
    UIGameplay* first = screen();
    auto count = [&] {
        int n = 0;
        std::function<void(Transform*)> walk = [&](Transform* t) {
            ++n;
            for (int i = 0; i < t->childCount(); ++i) walk(t->GetChild(i));
        };
        walk(first->transform());
        return n;
    };
    int objects = count();
    ItemKey key{ObjectID::Wood, GameConfig::PathSaveModFile + "mine"};
    ASSERT_NE(ui().ItemButton(key), nullptr);
    EXPECT_TRUE(Shown(ui().ItemButton(key)));
    GoHome();
    mod->isUsing = false;
    EnterPlay(1);
    EXPECT_EQ(screen(), first);
    EXPECT_EQ(count(), objects);
    EXPECT_EQ(ui().dictMobItems.size(), 1u);
    EXPECT_FALSE(Shown(ui().ItemButton(key)));
    GoHome();
    mod->isUsing = true;
    EnterPlay();
    EXPECT_EQ(count(), objects);
    EXPECT_TRUE(Shown(ui().ItemButton(key)));
}

// A reset puts every part of the screen back and leaves nothing chosen, here or in the play
// field, whatever was open or chosen before.
TEST_F(UIGameplayTest, ResetLeavesTheStartingState) {
    EnterPlay();
    ui().OnClickTab(CategoryItemType::Material, false);
    Click(ItemButton(ObjectID::BrickCube));
    ui().OnClickTab(CategoryItemType::Power, false);
    ui().OnClickTabNew();
    Find("panelChangeGravity")->gameObject()->SetActive(true);
    Find("containMenuAction")->gameObject()->SetActive(true);
    Find("bt_Shop")->gameObject()->SetActive(false);
    VexaFramework::UltilsFuntion::ChangeTimeScale(0.2f);
    ui().isShowingAllMenu = false;
    ASSERT_EQ(field().itemSelected, ObjectID::BrickCube);

    ui().ResetUI();
    EXPECT_TRUE(Shown(Panel(CategoryItemType::Living)));
    EXPECT_FALSE(Shown(Panel(CategoryItemType::Material)));
    EXPECT_FALSE(Shown(Panel(CategoryItemType::Power)));
    EXPECT_FALSE(Marked(Tab(CategoryItemType::Power)));
    EXPECT_FALSE(Shown(ui().goMenuNewItem.Get()));
    EXPECT_FALSE(Marked(ItemButton(ObjectID::BrickCube)));
    EXPECT_EQ(ui().lastWeaponSelected, (ItemKey{ObjectID::None, ""}));
    EXPECT_EQ(field().itemSelected, ObjectID::None);
    EXPECT_FALSE(field().saveFileIdSelected.has_value());
    EXPECT_FALSE(Shown(Find("panelChangeGravity")));
    EXPECT_FALSE(Shown(Find("containMenuAction")));
    EXPECT_TRUE(ui().isShowingAllMenu);
    EXPECT_TRUE(Shown(Find("bt_Shop")));
    EXPECT_TRUE(Shown(Find("icon_pause")));
    EXPECT_FALSE(Shown(Find("icon_resume")));
    EXPECT_FALSE(Shown(Find("icon_show")));
    EXPECT_TRUE(Shown(Find("icon_hide")));
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1);
    EXPECT_FALSE(Shown(Toast()));
    EXPECT_FALSE(Shown(Find("containMiniAction")));
    for (const char* name : {"bottomLeft", "bottomRight", "topRight"}) EXPECT_TRUE(Shown(Find(name))) << name;
}

// A right tab closes its own panel; a left tab hides the open right panel but leaves that tab
// marked; New and Save exchange roles. Presses ask for an interstitial and are reported.
TEST_F(UIGameplayTest, TabRules) {
    EnterPlay();
    int adsBefore = ads;
    Click(Tab(CategoryItemType::Power));
    EXPECT_TRUE(Shown(Panel(CategoryItemType::Power)));
    EXPECT_TRUE(Marked(Tab(CategoryItemType::Power)));
    Click(Tab(CategoryItemType::Tool));
    EXPECT_FALSE(Shown(Panel(CategoryItemType::Power)));
    EXPECT_FALSE(Marked(Tab(CategoryItemType::Power)));
    EXPECT_TRUE(Shown(Panel(CategoryItemType::Tool)));
    Click(Tab(CategoryItemType::Tool));
    EXPECT_FALSE(Shown(Panel(CategoryItemType::Tool)));
    EXPECT_FALSE(Marked(Tab(CategoryItemType::Tool)));

    Click(Tab(CategoryItemType::Power));
    Click(Tab(CategoryItemType::Stabbing));
    EXPECT_FALSE(Shown(Panel(CategoryItemType::Power)));
    EXPECT_TRUE(Marked(Tab(CategoryItemType::Power)));
    EXPECT_TRUE(Shown(Panel(CategoryItemType::Stabbing)));
    EXPECT_FALSE(Shown(Panel(CategoryItemType::Living)));
    EXPECT_TRUE(Marked(Tab(CategoryItemType::Stabbing)));
    EXPECT_FALSE(Marked(Tab(CategoryItemType::Living)));
    EXPECT_EQ(ui().categorySelected, CategoryItemType::Stabbing);
    EXPECT_EQ(ads - adsBefore, 5);
    EXPECT_EQ(LastParam("ClickCategory"), "Stabbing");

    Click(Find("bt_tabSave"));
    EXPECT_TRUE(Shown(ui().goMenuSaveItem.Get()));
    EXPECT_FALSE(Shown(Panel(CategoryItemType::Stabbing)));
    EXPECT_FALSE(Marked(Tab(CategoryItemType::Stabbing)));
    Click(Find("bt_tabNew"));
    EXPECT_TRUE(Shown(ui().goMenuNewItem.Get()));
    EXPECT_FALSE(Shown(ui().goMenuSaveItem.Get()));
    EXPECT_TRUE(Marked(Find("bt_tabNew")));
    EXPECT_FALSE(Marked(Find("bt_tabSave")));
    EXPECT_EQ(ads - adsBefore, 5);  // New and Save ask for nothing

    Click(Find("bt_background"));
    EXPECT_TRUE(Shown(ui().goMenuBackground.Get()));
    Click(Find("bt_wheather"));
    EXPECT_FALSE(Shown(ui().goMenuBackground.Get()));
    EXPECT_TRUE(Shown(ui().goMenuWheather.Get()));
    Click(Find("bt_wheather"));
    EXPECT_FALSE(Shown(ui().goMenuWheather.Get()));
}

// One item clicked three times: chosen with its toast, let go, chosen again without a toast;
// every click is reported and asks for an interstitial. Another item then takes the mark.
TEST_F(UIGameplayTest, ThreeClicksOnOneItem) {
    EnterPlay();
    ui().OnClickTab(CategoryItemType::Material, true);
    Transform* brick = ItemButton(ObjectID::BrickCube);
    int adsBefore = ads;
    Click(brick);
    EXPECT_TRUE(Marked(brick));
    EXPECT_EQ(field().itemSelected, ObjectID::BrickCube);
    EXPECT_EQ(field().categorySelected, CategoryItemType::Material);
    EXPECT_TRUE(Shown(Toast()));
    EXPECT_EQ(ToastText(), "Brick Cube");
    Toast()->gameObject()->SetActive(false);
    Click(brick);
    EXPECT_FALSE(Marked(brick));
    EXPECT_EQ(field().itemSelected, ObjectID::None);
    EXPECT_EQ(field().categorySelected, CategoryItemType::Living);
    Click(brick);
    EXPECT_TRUE(Marked(brick));
    EXPECT_EQ(field().itemSelected, ObjectID::BrickCube);
    EXPECT_FALSE(Shown(Toast()));
    EXPECT_EQ(Events("ClickItem"), 3);
    EXPECT_EQ(LastParam("ClickItem"), "BrickCube");
    EXPECT_EQ(ads - adsBefore, 3);

    Transform* glass = ItemButton(ObjectID::Glass);
    Click(glass);
    EXPECT_TRUE(Marked(glass));
    EXPECT_FALSE(Marked(brick));
    EXPECT_EQ(ui().lastWeaponSelected, (ItemKey{ObjectID::Glass, ""}));
}

// Choosing a new item clears its mark, and the tab's once the category has no new item left.
// A New Items button chooses the grid's item and keeps it chosen when pressed again; a hidden
// item is listed there too, and a tap refuses it while its template is not built.
TEST_F(UIGameplayTest, NewItemsAndTheirMarks) {
    data().newItems = {ObjectID::Wood, ObjectID::Glass, ObjectID::Wood, ObjectID::Jeep, ObjectID::Seek};
    EnterPlay();
    ASSERT_EQ(ui().dictNewItems.size(), 4u);
    // An item not built yet has no icon of its own and shows its menu's glyph instead.
    auto newIcon = [&](ObjectID id) {
        return VexaFramework::TransformExtension::FindTransformRecursive(ui().dictNewItems[id].Get(), "icon")
            ->gameObject()
            ->GetComponent<Platform::Image>()
            ->sprite;
    };
    EXPECT_NE(newIcon(ObjectID::Wood), nullptr);
    EXPECT_NE(newIcon(ObjectID::Seek), nullptr);
    EXPECT_EQ(newIcon(ObjectID::Seek), Tumbleworks::ItemIcon::CategoryGlyph(data().GetCategoryWeapon(ObjectID::Seek)));
    EXPECT_FLOAT_EQ(Platform::RectOf(ui().rectContentNewItem->transform()->parent()->gameObject())->rect().height, 316);
    Transform* material = Tab(CategoryItemType::Material);
    EXPECT_TRUE(Shown(Tumbleworks::UIGameplay::NewMark(material)));
    EXPECT_TRUE(Shown(Tumbleworks::UIGameplay::NewMark(ItemButton(ObjectID::Wood))));
    EXPECT_FALSE(Shown(ItemButton(ObjectID::Jeep)));  // hidden in its grid, still keyed

    Click(ItemButton(ObjectID::Wood));
    EXPECT_FALSE(Shown(Tumbleworks::UIGameplay::NewMark(ItemButton(ObjectID::Wood))));
    EXPECT_TRUE(Shown(Tumbleworks::UIGameplay::NewMark(material)));
    EXPECT_FALSE(VexaFramework::PrefsMgr::IsNewItem(ObjectID::Wood));

    Transform* glassNew = ui().dictNewItems[ObjectID::Glass].Get();
    Click(glassNew);
    EXPECT_TRUE(Marked(glassNew));
    EXPECT_TRUE(Marked(ItemButton(ObjectID::Glass)));
    EXPECT_FALSE(Marked(ItemButton(ObjectID::Wood)));
    EXPECT_FALSE(Shown(Tumbleworks::UIGameplay::NewMark(material)));
    EXPECT_EQ(ToastText(), "Glass");
    Toast()->gameObject()->SetActive(false);
    Click(glassNew);
    EXPECT_TRUE(Marked(ItemButton(ObjectID::Glass)));
    EXPECT_EQ(field().itemSelected, ObjectID::Glass);
    EXPECT_FALSE(Shown(Toast()));

    Click(ui().dictNewItems[ObjectID::Jeep].Get());
    EXPECT_EQ(field().itemSelected, ObjectID::Jeep);
    int placed = static_cast<int>(field().allObjects.size());
    Platform::LogCounter log;
    field().SpawnItemAtPos({0, 3});
    EXPECT_EQ(static_cast<int>(field().allObjects.size()), placed);
    EXPECT_EQ(log.warnings() + log.errors(), 1u);
}

// The liquid panel opens with a liquid level item, at level 0, and closes when the item is let
// go or a power is chosen; other items leave it as it is.
TEST_F(UIGameplayTest, TheLiquidPanel) {
    EnterPlay();
    Transform* panel = Find("panelChangeLevel");
    auto* slider = Find("SliderLevelWater")->gameObject()->GetComponent<Platform::Slider>();
    std::vector<float> levels;
    auto token = game().gameEvents->onChangeLevelLiquid.Add([&](float v) { levels.push_back(v); });
    slider->SetValue(0.5f);
    levels.clear();
    CategoryItemType chemical = data().GetCategoryWeapon(ObjectID::LevelWater);
    ui().OnClickItem(chemical, ObjectID::LevelWater);
    EXPECT_TRUE(Shown(panel));
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_EQ(levels, std::vector<float>{0});
    ui().OnClickItem(chemical, ObjectID::LevelWater);
    EXPECT_FALSE(Shown(panel));
    ui().OnClickItem(chemical, ObjectID::LevelLava);
    EXPECT_TRUE(Shown(panel));
    ui().OnClickItem(CategoryItemType::Material, ObjectID::Glass);
    EXPECT_TRUE(Shown(panel));
    ui().OnClickItem(CategoryItemType::Power, ObjectID::Fire);
    EXPECT_FALSE(Shown(panel));
    game().gameEvents->onChangeLevelLiquid.Remove(token);
}

// A folder with "ab.ragdollsav" and "ab.png" lists one button "ab" with its thumbnail; a file
// that cannot be read is skipped with a line and the others are still listed; a group added
// again under the same id keeps one button. Choosing a group shows its id and reports its name.
TEST_F(UIGameplayTest, SavedGroupsAreListedFromTheSaveFolder) {
    WriteGroup("ab", "My Fort", true);
    WriteGroup("cd", "", false);
    std::ofstream(GameConfig::PathSaveGroupFile + "bad.ragdollsav") << "{\"name\": [1, 2";
    Platform::LogCounter log;
    EnterPlay();
    EXPECT_EQ(log.warnings(), 1u);
    ItemKey ab{ObjectID::None, GameConfig::PathSaveGroupFile + "ab"};
    ItemKey cd{ObjectID::None, GameConfig::PathSaveGroupFile + "cd"};
    ASSERT_NE(ui().ItemButton(ab), nullptr);
    ASSERT_NE(ui().ItemButton(cd), nullptr);
    EXPECT_EQ(ui().rectContentSaveItem->transform()->childCount(), 2);
    auto icon = [&](const ItemKey& k) {
        return VexaFramework::TransformExtension::FindTransformRecursive(ui().ItemButton(k), "icon")
            ->gameObject()
            ->GetComponent<Platform::Image>();
    };
    EXPECT_NE(icon(ab)->sprite, nullptr);
    EXPECT_NE(icon(ab)->sprite, Placeholder());
    EXPECT_EQ(icon(cd)->sprite, Placeholder());  // a record whose thumbnail is missing
    game().gameEvents->onAddSaveFile.Invoke("ab", "My Fort");
    EXPECT_EQ(ui().rectContentSaveItem->transform()->childCount(), 2);
    // Two tiles take the first two columns of the row, not the middle of it.
    ui().OnClickTabSave();
    Frames(1);
    Transform* grid = ui().rectContentSaveItem->transform();
    const float first = grid->GetChild(0)->position().x, pitch = grid->GetChild(1)->position().x - first;
    EXPECT_GT(pitch, 0);
    EXPECT_GT(grid->position().x - first, 0.75f * pitch);
    ui().OnClickTabSave();

    Click(ui().ItemButton(ab));
    EXPECT_EQ(field().saveFileIdSelected, std::optional<std::string>("ab"));
    EXPECT_EQ(field().itemSelected, ObjectID::None);
    EXPECT_EQ(ToastText(), "ab");
    EXPECT_EQ(LastParam("ClickItemSave"), "My Fort");
    Click(ui().ItemButton(cd));
    EXPECT_EQ(LastParam("ClickItemSave"), "cd");
}

// The listing takes the drop's rule: "Château" is listed, a name with a newline or a leading dot
// is not (a line each); links, folders and FIFOs are no group files. A thumbnail left without
// its record by a save cut short is removed. Nothing is read while the screen opens: the
// records come a few a frame afterwards, the first tile in the first column.
TEST_F(UIGameplayTest, SavedGroupsListByTheDropRuleAndAreReadAfterOpening) {
    namespace fs = std::filesystem;
    const std::string folder = GameConfig::PathSaveGroupFile;
    WriteGroup("Ch\xc3\xa2teau", "Castle", true);
    WriteGroup("line\nbreak", "", false);
    WriteGroup(".", "", false);  // "..ragdollsav"
    fs::create_symlink(folder + "Ch\xc3\xa2teau.ragdollsav", folder + "link.ragdollsav");
    fs::create_directory(folder + "folder.ragdollsav");
    ASSERT_EQ(::mkfifo((folder + "fifo.ragdollsav").c_str(), 0644), 0);
    VexaFramework::FileUltil::WriteFile(folder + "orphan.png", Png(8, 8));
    for (int i = 0; i < 40; ++i) WriteGroup("g" + std::to_string(100 + i), "", false);

    Platform::LogCounter log;
    EnterPlay();
    EXPECT_LE(ui().saveGroupRecordsRead(), 2 * UIGameplay::kSaveGroupsPerFrame);
    EXPECT_GT(ui().pendingSaveGroups(), 0u);
    Frames(10);
    EXPECT_EQ(ui().pendingSaveGroups(), 0u);
    EXPECT_EQ(ui().saveGroupRecordsRead(), 41);
    EXPECT_EQ(log.warnings(), 2u);
    EXPECT_EQ(ui().rectContentSaveItem->transform()->childCount(), 41);
    ASSERT_NE(SaveIcon("Ch\xc3\xa2teau"), nullptr);
    EXPECT_NE(SaveIcon("Ch\xc3\xa2teau")->sprite, Placeholder());
    for (const char* id : {"line\nbreak", ".", "link", "folder", "fifo"}) EXPECT_EQ(SaveIcon(id), nullptr) << id;
    EXPECT_FALSE(fs::exists(folder + "orphan.png"));
    EXPECT_TRUE(fs::exists(folder + "Ch\xc3\xa2teau.png"));
}

// Records of megabytes spread over frames: past the budget of text a frame the rest waits.
TEST_F(UIGameplayTest, BigRecordsAreReadOneAFrame) {
    EnterPlay();
    std::string zeros;
    for (int i = 0; i < 600000; ++i) zeros += i ? ",0" : "0";
    std::filesystem::create_directories(GameConfig::PathSaveGroupFile);
    for (const char* id : {"big1", "big2"})
        std::ofstream(GameConfig::PathSaveGroupFile + id + ".ragdollsav")
            << R"({"name":"big","iconTextureData":[)" << zeros << "]}";
    ui().LoadAllSaveGroupFile();
    const int before = ui().saveGroupRecordsRead();
    ui().LoadPendingSaveGroups(UIGameplay::kSaveGroupsPerFrame);
    EXPECT_EQ(ui().saveGroupRecordsRead(), before + 1);
    ui().LoadPendingSaveGroups(UIGameplay::kSaveGroupsPerFrame);
    EXPECT_EQ(ui().saveGroupRecordsRead(), before + 2);
    EXPECT_NE(SaveIcon("big2"), nullptr);
}

// A thumbnail's size is taken from its header: beyond 512 a side or 1 MB it is never decoded and
// the tile shows the placeholder, with a line; one within the limits shows itself.
TEST_F(UIGameplayTest, OversizedThumbnailsShowThePlaceholder) {
    const std::string folder = GameConfig::PathSaveGroupFile;
    WriteGroup("wide", "", false);
    VexaFramework::FileUltil::WriteFile(folder + "wide.png", Png(UIGameplay::kMaxThumbnailSide + 1, 4));
    WriteGroup("heavy", "", false);
    std::vector<uint8_t> heavy = Png(8, 8);
    heavy.resize(UIGameplay::kMaxThumbnailBytes + 1);
    VexaFramework::FileUltil::WriteFile(folder + "heavy.png", heavy);
    WriteGroup("fine", "", false);
    VexaFramework::FileUltil::WriteFile(folder + "fine.png", Png(UIGameplay::kMaxThumbnailSide, 4));
    Platform::LogCounter log;
    EnterPlay();
    Frames(2);
    EXPECT_EQ(log.warnings(), 2u);
    EXPECT_EQ(SaveIcon("wide")->sprite, Placeholder());
    EXPECT_EQ(SaveIcon("heavy")->sprite, Placeholder());
    ASSERT_NE(SaveIcon("fine")->sprite, nullptr);
    EXPECT_NE(SaveIcon("fine")->sprite, Placeholder());
}

// Deleting the chosen group asks first; confirmed, it takes the choice back in the play field,
// removes both files and the button, and a later reset does not stumble over its key.
TEST_F(UIGameplayTest, DeletingTheChosenGroupLeavesNothingChosen) {
    WriteGroup("ab", "Fort", true);
    EnterPlay();
    ItemKey ab{ObjectID::None, GameConfig::PathSaveGroupFile + "ab"};
    Click(ui().ItemButton(ab));
    ASSERT_TRUE(field().saveFileIdSelected.has_value());
    Click(VexaFramework::TransformExtension::FindTransformRecursive(ui().ItemButton(ab), "bt_delete"));
    Frames(1);
    ASSERT_TRUE(game().popupMgr->CheckPopupActive(UIName::PopupConfirmDeleteFile));
    EXPECT_TRUE(VexaFramework::FileUltil::IsFileExists(GameConfig::PathSaveGroupFile + "ab.ragdollsav"));
    auto* popup = dynamic_cast<Tumbleworks::PopupConfirmDeleteFile*>(game().uiMgr->popupConfirmDeleteFile.Get());
    ASSERT_NE(popup, nullptr);
    popup->OnClickOk();
    Frames(1);
    EXPECT_FALSE(field().saveFileIdSelected.has_value());
    EXPECT_EQ(field().itemSelected, ObjectID::None);
    EXPECT_EQ(ui().lastWeaponSelected, (ItemKey{ObjectID::None, ""}));
    EXPECT_EQ(ui().ItemButton(ab), nullptr);
    EXPECT_FALSE(VexaFramework::FileUltil::IsFileExists(GameConfig::PathSaveGroupFile + "ab.ragdollsav"));
    EXPECT_FALSE(VexaFramework::FileUltil::IsFileExists(GameConfig::PathSaveGroupFile + "ab.png"));
    Platform::LogCounter log;
    ui().ResetUI();
    EXPECT_EQ(log.errors() + log.warnings(), 0u);
}

// User-made items join their category's grid; a record naming a right-side or unknown category
// gets no button (and a line); a big icon is shrunk to the icon limit; a deleted record's button
// goes with its key.
TEST_F(UIGameplayTest, UserMadeItems) {
    auto good = Mod("crate", CategoryItemType::Material, ObjectID::Wood);
    good->iconData = Png(600, 300);
    auto power = Mod("zap", CategoryItemType::Power, ObjectID::Fire);
    auto odd = Mod("odd", static_cast<CategoryItemType>(42), ObjectID::Wood);
    data().dataMob = {good, power, odd};
    Platform::LogCounter log;
    EnterPlay();
    EXPECT_EQ(log.warnings(), 2u);
    EXPECT_EQ(ui().dictMobItems.size(), 1u);
    ItemKey key{ObjectID::Wood, GameConfig::PathSaveModFile + "crate"};
    Transform* button = ui().ItemButton(key);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->parent(), ui().dictMenuGroupItems[CategoryItemType::Material].grid.Get());
    auto sprite = VexaFramework::TransformExtension::FindTransformRecursive(button, "icon")
                      ->gameObject()
                      ->GetComponent<Platform::Image>()
                      ->sprite;
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture->width(), UIGameplay::kMaxIconSide);
    EXPECT_EQ(sprite->texture->height(), UIGameplay::kMaxIconSide / 2);

    ui().OnClickItemMob(CategoryItemType::Material, ObjectID::Wood, good);
    EXPECT_EQ(field().mobFileSelected, good);
    EXPECT_EQ(ToastText(), "My crate");
    EXPECT_EQ(LastParam("ClickItemMob"), "Wood");
    game().gameEvents->onDeleteMobFile.Invoke(good);
    Frames(1);
    EXPECT_EQ(ui().ItemButton(key), nullptr);
    EXPECT_TRUE(ui().dictMobItems.empty());
    EXPECT_EQ(ui().lastWeaponSelected, (ItemKey{ObjectID::None, ""}));
    // The field lets the deleted record go: a tap drops nothing.
    EXPECT_EQ(field().mobFileSelected, nullptr);
    size_t placed = field().allObjects.size();
    field().SpawnItemAtPos({0, 3});
    EXPECT_EQ(field().allObjects.size(), placed);
}

// A background is loaded for the map being played and dropped when play is left; the next
// choice loads the version for the map chosen then. A background without its template is
// skipped with one line, however often it is chosen.
TEST_F(UIGameplayTest, BackgroundsFollowTheMap) {
    EnterPlay(0);
    ui().OnClickBackground(BackgroundType::Autumn, "bgAutumn_");
    auto loaded = ui().dictGameobjectBackground[BackgroundType::Autumn];
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, "bgAutumn_1");
    EXPECT_TRUE(Marked(ui().dictButtonBg[BackgroundType::Autumn].Get()));
    EXPECT_FALSE(Marked(ui().dictButtonBg[BackgroundType::Default].Get()));
    ui().OnClickBackground(BackgroundType::Default, "");
    EXPECT_FALSE(loaded->activeSelf());
    GoHome();
    EXPECT_FALSE(loaded);
    EnterPlay(2);
    ui().OnClickBackground(BackgroundType::Autumn, "bgAutumn_");
    ASSERT_TRUE(ui().dictGameobjectBackground[BackgroundType::Autumn]);
    EXPECT_EQ(ui().dictGameobjectBackground[BackgroundType::Autumn]->name, "bgAutumn_3");

    Platform::LogCounter log;
    ui().OnClickBackground(BackgroundType::City, "bgNothing_");
    ui().OnClickBackground(BackgroundType::City, "bgNothing_");
    EXPECT_EQ(log.errors(), 1u);
    EXPECT_FALSE(ui().dictGameobjectBackground.count(BackgroundType::City));
}

// Every background row but the map's own has a template for each of the four maps.
TEST_F(UIGameplayTest, EveryBackgroundHasItsFourTemplates) {
    for (const auto& row : data().dataBackgrounds) {
        if (row.bgId == BackgroundType::Default) continue;
        for (int map = 1; map <= 4; ++map) {
            auto t = Platform::Resources::Load<Platform::Template>("Backgrounds/" + row.prefixPrefabName +
                                                                   std::to_string(map));
            EXPECT_TRUE(t && t->valid()) << row.prefixPrefabName << map;
        }
        EXPECT_NE(VexaFramework::UltilsFuntion::LoadSpriteFromPath(row.iconUIPath), nullptr) << row.iconUIPath;
    }
}

// A layout without a child the screen needs is reported once, naming the child; the screen
// stays inert through shows and presses instead of failing later.
TEST_F(UIGameplayTest, AMissingLayoutChildIsAContentError) {
    auto real = Platform::Resources::Load<Platform::Template>("UI/UIGameplay");
    ASSERT_TRUE(real && real->valid());
    nlohmann::json root = real->root();
    auto& kids = root["children"];
    for (auto it = kids.begin(); it != kids.end(); ++it)
        if ((*it)["name"] == "Toast") {
            kids.erase(it);
            break;
        }
    auto broken = Platform::Template::FromText("UI/UIGameplay", root.dump());
    Platform::Resources::Put<Platform::Template>("UI/UIGameplay", broken);
    struct Restore {
        ~Restore() { Platform::Resources::ClearCache(); }
    } restore;
    Platform::LogCounter log;
    EnterPlay();
    ASSERT_NE(screen(), nullptr);
    EXPECT_FALSE(ui().layoutValid());
    EXPECT_EQ(log.errors(), 1u);
    EXPECT_TRUE(LogContains("\"Toast\""));
    ui().OnClickTab(CategoryItemType::Material, false);
    ui().ResetUI();
    GoHome();
    EnterPlay();
    EXPECT_EQ(log.errors(), 1u);
}

}  // namespace
