/*
 * Walks the mod editor's life as a player would, from library and template chooser through part
 * selection, drawing, colliders and saving, and judges it by what is left in records, files,
 * pixels and the camera. The fixture boots the game to its home popup, and the tests then press
 * buttons by name, feed touches or call the picker callbacks, and run frames so that popups and
 * input take effect. The shared state is the list of mod records, the game events and the static
 * save path; a save or delete must show in the list, on disk and in the library's rows together.
 * Handlers added to the events refer to locals of a test, so each is removed before the test ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/DataMobHuman.h"
#include "framework/FileUltil.h"
#include "framework/GameConfig.h"
#include "framework/GameDataMgr.h"
#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/PopupMgr.h"
#include "framework/PrefabConfig.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "framework/UIMgr.h"
#include "modeditor/BodyPartMod.h"
#include "modeditor/BoxColliderVisualize.h"
#include "modeditor/CapsuleColliderVisualize.h"
#include "modeditor/CircleColliderVisualize.h"
#include "modeditor/UIChooseTemplate.h"
#include "modeditor/UIModEditor.h"
#include "modeditor/UIScreenMobData.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "playfield/ItemUIEventController.h"
#include "tests/support/GameFixture.h"

using namespace Tumbleworks;
using Platform::Transform;
using VexaFramework::GameConfig;
using VexaFramework::GameMgr;
using VexaFramework::SimplePool;
using VexaFramework::TransformExtension;
namespace fs = std::filesystem;

namespace {

// Helpers that find popups again on every call instead of keeping pointers, because popups are
// pooled: a hidden one may still exist and a shown one may be an earlier object used again.
class ModEditorFlowTest : public Testing::GameFixture {
protected:
    // The save path is noted here, before a test body can change it, so that TearDown has the
    // value to put back.
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(BootToHome());
        game().popupMgr->HidePopUp(UIName::UIHome);  // as its MODS button does
        savedModPath_ = GameConfig::PathSaveModFile;
    }
    // The path is static and outlives the fixture. Without this step the test that points it below
    // a plain file would make later saves in the same process fail.
    void TearDown() override {
        GameConfig::PathSaveModFile = savedModPath_;
        GameFixture::TearDown();
    }
    // Dereferences the singleton unchecked, so it may be used only after BootToHome has succeeded.
    GameMgr& game() { return *GameMgr::instance; }
    std::vector<std::shared_ptr<DataMobFile>>& dataMob() { return game().gameDataMgr->dataMob; }

    // Gives the component of the popup on screen, or null if its prefab was never loaded, its pool
    // has no active object, or that object is switched off. Tests therefore use null to mean that
    // a popup is hidden.
    template <class T>
    T* Shown(UIName name) {
        auto& info = game().popupMgr->uiPrefabs[name];
        Platform::GameObject* o = info.uiPrefab ? SimplePool::GetLastActiveobj(info.uiPrefab.get()) : nullptr;
        return o && o->activeSelf() ? o->GetComponent<T>() : nullptr;
    }
    // Opens the library over the current record list and waits two frames before looking it up.
    // Put records into dataMob() first if the rows should be there from the start.
    UIScreenMobData* OpenLibrary() {
        game().popupMgr->ShowPopup(UIName::UIScreenMobData, CanvasType::CanvasPopupHome);
        Frames(2);
        return Shown<UIScreenMobData>(UIName::UIScreenMobData);
    }
    // Null when the manager holds no editor or one of another class, so callers assert on it
    // before use.
    UIModEditor* Editor() { return dynamic_cast<UIModEditor*>(game().uiMgr->uiModEditor.Get()); }
    // Goes through the chooser as a player does, so the editor starts on a new item with no record
    // behind it. A null result means that either the chooser or the editor did not appear.
    UIModEditor* NewTomato() {
        game().popupMgr->ShowPopup(UIName::UIChooseTemplate, CanvasType::CanvasPopupHome);
        Frames(1);
        auto* chooser = Shown<UIChooseTemplate>(UIName::UIChooseTemplate);
        if (!chooser) return nullptr;
        chooser->OnClickItemMod(ObjectID::TomatoMan);
        Frames(2);
        return Editor();
    }
    // Invokes the click event directly, with no screen position or touch, so it also works on a
    // button that another panel covers. A missing name fails the test but returns only from this
    // helper; the caller carries on.
    static void Press(const Transform* root, const char* name) {
        Transform* t = TransformExtension::FindTransformRecursive(root, name);
        ASSERT_NE(t, nullptr) << name;
        t->gameObject()->GetComponent<Platform::Button>()->onClick.Invoke();
    }
    /// Frames that take the input fed before them.
    void InputFrames(int n) {
        // BeginFrame must come first in each round: it starts the input frame that the game's own
        // frame then reads. Feed an event, then call this, or two events may fall into one frame.
        for (int i = 0; i < n; ++i) {
            Platform::Input::BeginFrame();
            Frames(1);
        }
    }
    // Toasts are looked up by their exact text, so a changed wording fails here as well. This
    // tells that a text was shown at some point, not when or how often.
    bool Toasted(const std::string& text) { return game().popupMgr->dictPopupTexts.count(text) > 0; }
    // Encodes a picture of one flat colour, so that a single pixel read after decoding is enough
    // to recognise it.
    static std::vector<uint8_t> Png(int w, int h, Platform::Color32 c) {
        Platform::Texture t(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) t.SetPixel32(x, y, c);
        return Platform::PngCodec::Encode(t);
    }
    // Builds a record in memory only; a test that needs it on disk calls WriteModFiles itself.
    // Without the icon flag iconData stays empty, which is the case where the library falls back
    // to its default picture.
    static std::shared_ptr<DataMobHuman> Human(const std::string& name, bool icon) {
        auto r = std::make_shared<DataMobHuman>();
        r->idItem = ObjectID::TomatoMan;
        r->fileName = r->itemName = name;
        if (icon) r->iconData = Png(4, 4, {0, 0, 255, 255});
        return r;
    }
    // Counts the parts drawn in front. The chosen part has sorting order 1 and the others -1, so a
    // correct model gives exactly 1; a part left at 1 after the choice moves on would give 2.
    // Other orders fail at once.
    static int SelectedParts(UIModEditor& editor) {
        int chosen = 0;
        Platform::GameObject* mod = editor.modObject.Get();
        for (int i = 0; i < mod->transform()->childCount(); ++i) {
            auto* r = mod->transform()->GetChild(i)->gameObject()->GetComponent<Platform::SpriteRenderer>();
            EXPECT_TRUE(r->sortingOrder == 1 || r->sortingOrder == -1);
            chosen += r->sortingOrder == 1;
        }
        return chosen;
    }

    // The save path as it was before the test.
    std::string savedModPath_;
};

// Follows two records through the library, one with an icon and one without, and deletes the one
// that has files.
TEST_F(ModEditorFlowTest, TheLibraryListsTogglesAndDeletesItems) {
    auto plain = Human("plain", false), iconic = Human("iconic", true);
    // Both files must exist beforehand, or the checks that the delete removed them would pass
    // without proving anything.
    ASSERT_TRUE(DataMobFile::WriteModFiles(*iconic, GameConfig::PathSaveModFile));
    // Set before the library opens, since the rows are counted straight after it is shown.
    dataMob() = {plain, iconic};
    UIScreenMobData* library = OpenLibrary();
    ASSERT_NE(library, nullptr);
    ASSERT_EQ(library->dictMobUI.size(), 2u);
    auto icon = [&](const DataMobFile* r) {
        Transform* t = TransformExtension::FindTransformRecursive(library->RowOf(r), "img_icon");
        return t->gameObject()->GetComponent<Platform::Image>()->sprite;
    };
    EXPECT_EQ(icon(plain.get()), library->spriteDefIcon);
    EXPECT_NE(icon(iconic.get()), library->spriteDefIcon);

    // A record starts in use, so the first press turns it off and the second turns it on again.
    // The toast names the new state.
    Press(library->RowOf(plain.get()), "bt_select");
    EXPECT_FALSE(plain->isUsing);
    EXPECT_TRUE(Toasted("Disable item in game"));
    Press(library->RowOf(plain.get()), "bt_select");
    EXPECT_TRUE(plain->isUsing);
    EXPECT_TRUE(Toasted("Enable item in game"));

    // The item menus hear of the delete while the record is still listed.
    bool listedAtEvent = false;
    // The count must be exactly 1 while the event runs, which fixes the order: tell the listeners,
    // then take the record off the list. A listener that searches the list for the record relies
    // on this.
    auto token = game().gameEvents->onDeleteMobFile.Add([&](std::shared_ptr<DataMobFile> r) {
        listedAtEvent = r == iconic && std::count(dataMob().begin(), dataMob().end(), iconic) == 1;
    });
    // This button only asks. The record and its files go when the panel's own button is pressed.
    Press(library->RowOf(iconic.get()), "bt_delete");
    EXPECT_TRUE(library->panelDeleteFile->activeSelf());
    Press(library->panelDeleteFile->transform(), "bt_ok");
    game().gameEvents->onDeleteMobFile.Remove(token);
    EXPECT_TRUE(listedAtEvent);
    EXPECT_FALSE(library->panelDeleteFile->activeSelf());
    EXPECT_FALSE(fs::exists(GameConfig::PathSaveModFile + "iconic.ragdollmob"));
    EXPECT_FALSE(fs::exists(GameConfig::PathSaveModFile + "iconic.png"));
    // The local shared pointer keeps the deleted record alive, so its address is still a valid key
    // to search with and cannot have been reused by another record.
    EXPECT_EQ(library->RowOf(iconic.get()), nullptr);
    EXPECT_EQ(library->dictMobUI.size(), 1u);
    EXPECT_EQ(dataMob().size(), 1u);
}

// Saves a new item, compares the file with the record in memory, then saves again under the same
// name. The second save must change the existing record and not add another.
TEST_F(ModEditorFlowTest, ANewItemIsSavedReadBackAndSavedOver) {
    UIScreenMobData* library = OpenLibrary();
    ASSERT_NE(library, nullptr);
    SimplePool::Despawn(library->gameObject());  // pooled: its rows still follow the events
    UIModEditor* editor = NewTomato();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->modObject);
    // A new item opens with its head chosen, so the head is linked first and comes first in the
    // saved parts.
    EXPECT_EQ(editor->selectedPart->gameObject()->name, "Head");
    EXPECT_EQ(SelectedParts(*editor), 1);
    Transform* arm = editor->modObject->transform()->Find("ArmFront");
    ASSERT_NE(arm, nullptr);
    // Choosing the arm links it as the second part. Parts never chosen are not linked and so are
    // not saved, which is why two parts are expected below.
    editor->FocusCamToObject(arm);
    EXPECT_EQ(SelectedParts(*editor), 1);
    EXPECT_EQ(arm->gameObject()->GetComponent<Platform::SpriteRenderer>()->sortingOrder, 1);

    // Separate counters show which of the two events a save raises: the first save must raise only
    // the add, the second only the change.
    int added = 0, changed = 0;
    auto addToken = game().gameEvents->onAddMobFile.Add([&](std::shared_ptr<DataMobFile>) { ++added; });
    auto changeToken = game().gameEvents->onChangeMobFile.Add([&](std::shared_ptr<DataMobFile>, int) { ++changed; });
    Press(editor->transform(), "bt_save");
    ASSERT_EQ(dataMob().size(), 1u);
    EXPECT_EQ(added, 1);
    EXPECT_TRUE(Toasted("Save Done!"));
    // The library was despawned above, yet it gains a row, because it goes on listening while it
    // lies in the pool.
    EXPECT_EQ(library->dictMobUI.size(), 1u);

    // The file is read back and parsed separately from the record, so a field that is kept in
    // memory but lost in writing shows up here.
    auto text = VexaFramework::FileUltil::ReadFile(GameConfig::PathSaveModFile + "Untitled.ragdollmob");
    ASSERT_TRUE(text);
    std::string why;
    auto read = std::dynamic_pointer_cast<DataMobHuman>(DataMobFile::FromJson(*text, &why));
    ASSERT_TRUE(read) << why;
    auto* saved = dynamic_cast<DataMobHuman*>(dataMob()[0].get());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(read->itemName, "Untitled");
    EXPECT_EQ(read->fileName, "Untitled");
    EXPECT_EQ(read->idItem, ObjectID::TomatoMan);
    // The icon is made by the editor here, not picked by the player, so it must be stored while
    // the replaced flag stays false.
    EXPECT_EQ(read->iconData, saved->iconData);
    EXPECT_FALSE(read->isReplacedIcon);
    ASSERT_EQ(read->parts.size(), 2u);  // the head, then the arm, in the order they were chosen
    EXPECT_EQ(read->parts[0].bodyType, BodyType::Head);
    EXPECT_EQ(read->parts[1].bodyType, BodyType::Arm);
    EXPECT_TRUE(read->parts[1].isFront);
    for (size_t i = 0; i < 2; ++i) {
        const DataModPart& p = read->parts[i];
        EXPECT_EQ(p.textureData, saved->parts[i].textureData);
        ASSERT_EQ(p.colliders.size(), 1u);  // a fitted box for a part without colliders
        EXPECT_EQ(p.colliders[0].type, ColliderType::Box);
        // A bound well above zero rules out an empty box from a fit that found no pixels.
        EXPECT_GT(p.colliders[0].para3, 0.05f);
        EXPECT_FLOAT_EQ(p.colliders[0].para1, saved->parts[i].colliders[0].para1);
    }
    // The head's box spans the visible part of the head's 36-pixel circle.
    EXPECT_NEAR(read->parts[0].colliders[0].para3, 0.35f, 0.021f);
    auto onFile = VexaFramework::FileUltil::ReadFileByte(GameConfig::PathSaveModFile + "Untitled.png");
    ASSERT_TRUE(onFile);
    EXPECT_EQ(*onFile, saved->iconData);

    // The same name again asks, and the answer refills the one record.
    Press(editor->transform(), "bt_save");
    EXPECT_TRUE(editor->panelOverrideFile->activeSelf());
    EXPECT_EQ(dataMob().size(), 1u);
    // Sets the field without raising its change event, so the name that the save reads is certain.
    editor->inputFieldName->SetTextWithoutNotify("Untitled");
    Press(editor->panelOverrideFile->transform(), "bt_ok_override");
    EXPECT_FALSE(editor->panelOverrideFile->activeSelf());
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(dataMob().size(), 1u);
    EXPECT_EQ(library->dictMobUI.size(), 1u);
    game().gameEvents->onAddMobFile.Remove(addToken);
    game().gameEvents->onChangeMobFile.Remove(changeToken);

    // Leaving destroys the model and drops all links to its parts, so pointers to parts or
    // canvases must not be used after this. The library returns in the editor's place.
    Press(editor->transform(), "bt_back");
    EXPECT_FALSE(editor->modObject);
    EXPECT_TRUE(editor->dictPartLinked.empty());
    EXPECT_NE(Shown<UIScreenMobData>(UIName::UIScreenMobData), nullptr);
}

// When the file cannot be written, the item must not enter the list either, and no listener may
// hear of it. Otherwise the library would show an item that is gone at the next start.
TEST_F(ModEditorFlowTest, AFailedWriteAddsNothing) {
    // A file where the folder should be: the folder cannot be made, whoever runs the test.
    fs::path blocker = dataDir / "blocker";
    // The unnamed stream closes at the end of the statement, so the file is on disk before the
    // editor tries to make a folder below it.
    std::ofstream(blocker) << "x";
    // The trailing slash matters, because the file name is joined directly to this path.
    GameConfig::PathSaveModFile = (blocker / "ModFiles").string() + "/";
    UIModEditor* editor = NewTomato();
    ASSERT_NE(editor, nullptr);
    int added = 0;
    auto token = game().gameEvents->onAddMobFile.Add([&](std::shared_ptr<DataMobFile>) { ++added; });
    Press(editor->transform(), "bt_save");
    game().gameEvents->onAddMobFile.Remove(token);
    EXPECT_TRUE(Toasted("Save Fail!"));
    EXPECT_FALSE(Toasted("Save Done!"));
    EXPECT_EQ(added, 0);
    EXPECT_TRUE(dataMob().empty());
}

// Covers three outcomes of picking a file: refused for its kind, opened in the editor, and refused
// because it is already loaded.
TEST_F(ModEditorFlowTest, ImportOpensTheEditorOnTheFileOrRefusesIt) {
    UIScreenMobData* library = OpenLibrary();
    ASSERT_NE(library, nullptr);
    // A human file that paints only the head, red, with one circle.
    auto file = Human("Painted", false);
    file->itemName = "Red head";
    file->category = CategoryItemType::Chemical;
    DataModPart head;
    head.isFront = true;  // as the single parts are named
    head.textureData = Png(64, 64, {255, 0, 0, 255});
    // The numbers are the centre (0.01, 0.02) and the radius 0.15. The last two are not needed for
    // a circle and must come back as 0.
    head.colliders.push_back({ColliderType::Circle, {}, 0.01f, 0.02f, 0.15f, 0, 0});
    file->parts.push_back(head);
    fs::path picked = dataDir / "picked.ragdollmob";
    std::ofstream(picked) << file->ToJson();

    // An item of no editable kind is refused and the library stays.
    fs::path knife = dataDir / "knife.ragdollmob";
    std::string knifeText = file->ToJson();
    // The searched text is 11 characters long, so just the id is swapped and the file stays valid
    // in every other way. The refusal can then only come from the item's kind. If the id were
    // written differently, find would give npos and replace would throw.
    knifeText.replace(knifeText.find("\"idItem\":27"), 11, "\"idItem\":5");
    std::ofstream(knife) << knifeText;
    library->OnPickedModFile(knife.string());
    EXPECT_TRUE(Toasted("Fomat file is incorrect!"));
    ASSERT_EQ(Shown<UIScreenMobData>(UIName::UIScreenMobData), library);

    library->OnPickedModFile(picked.string());
    Frames(2);
    UIModEditor* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Shown<UIScreenMobData>(UIName::UIScreenMobData), nullptr);
    // An import belongs to no listed record yet, so a save from here would create one. Compare the
    // edit of a listed item, where this points at the record.
    EXPECT_EQ(UIModEditor::fileModEditing, nullptr);
    EXPECT_EQ(editor->inputFieldName->text(), "Red head");
    ASSERT_EQ(editor->dictPartLinked.size(), 1u);  // the other parts wait for their selection
    UIModEditor::ModelLinkedPart& linked = editor->dictPartLinked[0].second;
    // Red at the centre proves that the canvas was filled from the file and not from the template.
    EXPECT_EQ(linked.textureDrawing->GetPixel32(32, 32), (Platform::Color32{255, 0, 0, 255}));
    ASSERT_EQ(linked.dictVisualCollider.size(), 1u);
    auto* circle = linked.dictVisualCollider[0].second->GetComponent<CircleColliderVisualize>();
    ASSERT_NE(circle, nullptr);
    // Reading the outline back through GetDataSave checks the whole way round: file to outline on
    // loading, outline to data on saving.
    DataColliderSave save;
    circle->GetDataSave(save);
    EXPECT_EQ(save.type, ColliderType::Circle);
    EXPECT_NEAR(save.para1, 0.01f, 1e-5f);
    EXPECT_NEAR(save.para3, 0.15f, 1e-5f);
    EXPECT_EQ(save.para4, 0);
    // Selected later, a part starts from the template's own picture.
    Transform* shirt = editor->modObject->transform()->Find("UpperBody");
    editor->FocusCamToObject(shirt);
    // Links are kept in the order of choosing, so the shirt is entry 1 after the imported head. A
    // visible centre pixel shows that its canvas did not start blank.
    EXPECT_GT(editor->dictPartLinked[1].second.textureDrawing->GetPixel32(32, 32).a, 0);

    // A file already in the mod folder is not imported again.
    Press(editor->transform(), "bt_back");
    UIScreenMobData* again = Shown<UIScreenMobData>(UIName::UIScreenMobData);
    ASSERT_NE(again, nullptr);
    auto loaded = Human("loaded", false);
    // The record must be both listed and on disk, as it would be after a normal start.
    dataMob().push_back(loaded);
    ASSERT_TRUE(DataMobFile::WriteModFiles(*loaded, GameConfig::PathSaveModFile));
    // The same file, named through a detour.
    again->OnPickedModFile(GameConfig::PathSaveModFile + "../ModFiles/loaded.ragdollmob");
    EXPECT_TRUE(Toasted("File is loaded"));
    EXPECT_NE(Shown<UIScreenMobData>(UIName::UIScreenMobData), nullptr);
}

// Checks the default size of each outline, the shape of its line, and how the first collider is
// fitted to the painted pixels.
TEST_F(ModEditorFlowTest, OutlinesResetFitAndSave) {
    UIModEditor* editor = NewTomato();
    ASSERT_NE(editor, nullptr);
    Transform* head = editor->selectedPart.Get();
    // The box is added first on purpose: the fit below works on the first collider of the part.
    auto* box = dynamic_cast<BoxColliderVisualize*>(editor->AddCollider(ColliderType::Box, head));
    auto* circle = dynamic_cast<CircleColliderVisualize*>(editor->AddCollider(ColliderType::Circle, head));
    auto* capsule = dynamic_cast<CapsuleColliderVisualize*>(editor->AddCollider(ColliderType::Capsule, head));
    ASSERT_TRUE(box && circle && capsule);
    struct Case {
        BaseColliderVisualize* outline;
        size_t points;
        float x, y, a, b;
    };
    // Each row gives the number of line points, the centre, and two sizes. The box has 4 corners
    // plus the first again, making 5, and measures 0.1 by 0.1; the circle has radius 0.05 and no
    // second size; the capsule measures 0.1 by 0.16.
    const Case cases[] = {{box, 5, 0, 0, 0.1f, 0.1f}, {circle, 33, 0, 0, 0.05f, 0}, {capsule, 36, 0, 0, 0.1f, 0.16f}};
    for (const Case& c : cases) {
        DataColliderSave s;
        c.outline->GetDataSave(s);
        EXPECT_EQ(c.outline->LinePoints().size(), c.points);
        EXPECT_NEAR(s.para1, c.x, 1e-5f);
        EXPECT_NEAR(s.para2, c.y, 1e-5f);
        EXPECT_NEAR(s.para3, c.a, 1e-5f);
        EXPECT_NEAR(s.para4, c.b, 1e-5f);
        EXPECT_EQ(s.para5, 0);
    }
    // The box's line closes on its first corner; the circle's points lie on its radius; the
    // standing capsule's line ends where it began.
    Platform::Vector3 origin = head->position();
    auto lineBox = box->LinePoints();
    // Line points are in world space, so the part's position is added: half of the width 0.1 puts
    // the first corner 0.05 to the left of it.
    EXPECT_NEAR(lineBox[0].x, origin.x - 0.05f, 1e-5f);
    EXPECT_NEAR(lineBox[4].y, lineBox[0].y, 1e-6f);
    for (auto p : circle->LinePoints())
        EXPECT_NEAR((p - Platform::Vector2{origin.x, origin.y}).Magnitude(), 0.05f, 1e-5f);
    auto lineCapsule = capsule->LinePoints();
    EXPECT_NEAR((lineCapsule[0] - lineCapsule[35]).Magnitude(), 0, 1e-5f);

    // A fit to the painted columns 10..20 and rows 5..9 runs along their outer edges.
    UIModEditor::ModelLinkedPart* linked = editor->Linked(head);
    ASSERT_NE(linked, nullptr);
    // The template's own picture must be wiped first, or its pixels would widen the fitted box.
    linked->textureDrawing->Fill({0, 0, 0, 0});
    for (int x = 10; x <= 20; ++x)
        for (int y = 5; y <= 9; ++y) linked->textureDrawing->SetPixel32(x, y, {9, 9, 9, 255});
    editor->AutoFitFirstCollider(head);
    // The canvas is 64 pixels wide with its middle at 32, and 100 pixels make one unit. The left
    // edge is (10 - 32) / 100 = -0.22. The right edge lies after column 20, so it is (21 - 32) /
    // 100 = -0.11. Rows give (5 - 32) / 100 = -0.27 and (10 - 32) / 100 = -0.22. Corner 0 is the
    // lower left, corner 2 the upper right.
    EXPECT_NEAR(box->HandleLocal(0).x, -0.22f, 1e-4f);
    EXPECT_NEAR(box->HandleLocal(0).y, -0.27f, 1e-4f);
    EXPECT_NEAR(box->HandleLocal(2).x, -0.11f, 1e-4f);
    EXPECT_NEAR(box->HandleLocal(2).y, -0.22f, 1e-4f);
    // Nothing painted above alpha 0.1: the reset box.
    linked->textureDrawing->Fill({1, 1, 1, 0.05f});
    editor->AutoFitFirstCollider(head);
    EXPECT_NEAR(box->HandleLocal(0).x, -0.05f, 1e-5f);
    EXPECT_NEAR(box->HandleLocal(2).y, 0.05f, 1e-5f);
}

}  // namespace

namespace {

// Edits a saved item again, paints a picked picture on its head and renames it. The item's name
// changes while its file name and its record stay the same.
TEST_F(ModEditorFlowTest, AnItemEditedAgainKeepsItsFileAndTakesAPicture) {
    UIModEditor* editor = NewTomato();
    ASSERT_NE(editor, nullptr);
    Press(editor->transform(), "bt_save");
    ASSERT_EQ(dataMob().size(), 1u);
    // Holding the shared pointer lets the later checks prove that the same object was refilled,
    // not replaced by an equal one.
    std::shared_ptr<DataMobFile> record = dataMob()[0];
    Press(editor->transform(), "bt_back");
    UIScreenMobData* library = Shown<UIScreenMobData>(UIName::UIScreenMobData);
    ASSERT_NE(library, nullptr);
    Press(library->RowOf(record.get()), "bt_edit");
    Frames(1);
    editor = Editor();
    // The editor remembers the listed record itself, so saving knows which one to write over
    // whatever name is typed.
    ASSERT_EQ(UIModEditor::fileModEditing, record);
    EXPECT_EQ(editor->inputFieldName->text(), "Untitled");

    // A 100 by 50 picture asks before it is shrunk to 64 by 32 and painted on the head.
    fs::path picture = dataDir / "picture.png";
    {
        auto bytes = Png(100, 50, {0, 200, 0, 255});
        // Binary mode keeps the PNG bytes unchanged on platforms that translate line ends in text
        // files.
        std::ofstream(picture, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    editor->OnPickedTexture(picture.string());
    EXPECT_TRUE(editor->panelConfirmResize->activeSelf());
    Press(editor->transform(), "bt_ok_resize");
    EXPECT_FALSE(editor->panelConfirmResize->activeSelf());
    // This refers to the canvas held by the part's link, so it may be used only until the editor
    // is left.
    Platform::Texture& canvas = *editor->Linked(editor->selectedPart.Get())->textureDrawing;
    // The shrunk picture is 32 rows high on a canvas of 64, so it is centred from row (64 - 32) /
    // 2 = 16 to row 47. The four pixels checked lie just inside and just outside its lower and
    // upper edges.
    EXPECT_EQ(canvas.GetPixel32(0, 16), (Platform::Color32{0, 200, 0, 255}));
    EXPECT_EQ(canvas.GetPixel32(0, 15).a, 0);
    EXPECT_EQ(canvas.GetPixel32(63, 47), (Platform::Color32{0, 200, 0, 255}));
    EXPECT_EQ(canvas.GetPixel32(32, 48).a, 0);
    // A file that is no picture changes nothing.
    fs::path junk = dataDir / "junk.png";
    std::ofstream(junk) << "not a picture";
    editor->OnPickedTexture(junk.string());
    EXPECT_EQ(canvas.GetPixel32(0, 16), (Platform::Color32{0, 200, 0, 255}));

    editor->inputFieldName->SetTextWithoutNotify("Green head");
    int changed = 0;
    // The listener must receive the same record and its place in the list, which is 0 because it
    // is the only one.
    auto token = game().gameEvents->onChangeMobFile.Add(
        [&](std::shared_ptr<DataMobFile> r, int i) { changed += r == record && i == 0; });
    Press(editor->transform(), "bt_save");
    EXPECT_TRUE(editor->panelOverrideFile->activeSelf());
    Press(editor->panelOverrideFile->transform(), "bt_ok_override");
    game().gameEvents->onChangeMobFile.Remove(token);
    EXPECT_EQ(changed, 1);
    ASSERT_EQ(dataMob().size(), 1u);
    // The file name is fixed by the first save. If a rename moved it, the old file would stay
    // behind and load as a second item.
    EXPECT_EQ(record->fileName, "Untitled");
    EXPECT_EQ(record->itemName, "Green head");
    EXPECT_FALSE(fs::exists(GameConfig::PathSaveModFile + "Green head.ragdollmob"));
    auto text = VexaFramework::FileUltil::ReadFile(GameConfig::PathSaveModFile + "Untitled.ragdollmob");
    ASSERT_TRUE(text);
    auto read = std::dynamic_pointer_cast<DataMobHuman>(DataMobFile::FromJson(*text));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->itemName, "Green head");
    ASSERT_FALSE(read->parts.empty());
    // Part 0 is the head, and pixel (10, 20) lies within the picture's rows 16 to 47, so the
    // painting has reached the file and not just the canvas.
    auto painted = Platform::PngCodec::Decode(read->parts[0].textureData.data(), read->parts[0].textureData.size());
    ASSERT_TRUE(painted);
    EXPECT_EQ(painted->GetPixel32(10, 20), (Platform::Color32{0, 200, 0, 255}));
    // The library's row shows the new name.
    Press(editor->transform(), "bt_back");
    library = Shown<UIScreenMobData>(UIName::UIScreenMobData);
    // The row is still found under the record's address, which works only because the override
    // refilled that object.
    Transform* label = TransformExtension::FindTransformRecursive(library->RowOf(record.get()), "txt_file_name");
    EXPECT_EQ(label->gameObject()->GetComponent<Platform::Text>()->text(), "Green head");
}

}  // namespace

namespace {

// In the paint tab a tap on a part chooses it and brings the view onto it; a drag that starts
// on empty space pans, the view following the finger within the map rectangle.
TEST_F(ModEditorFlowTest, ATapChoosesAPartAndADragPans) {
    UIModEditor* editor = NewTomato();
    ASSERT_NE(editor, nullptr);
    Press(editor->transform(), "bt_select_texture");
    Platform::Camera* cam = game().mainCamera.Get();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->orthographicSize, GameConfig::DEFAULT_ZOOM_MOD_EDITOR);
    Transform* shirt = editor->modObject->transform()->Find("UpperBody");
    // Beside the arms, which hang over the shirt's middle.
    Platform::Vector3 at = cam->WorldToScreenPoint(shirt->position() + Platform::Vector3{0.12f, 0, 0});
    Platform::Input::FeedMouseButton(true, {at.x, at.y});
    InputFrames(1);
    // Released after one frame, so the touch counts as a tap and not as a hold.
    Platform::Input::FeedMouseButton(false, {at.x, at.y});
    InputFrames(1);
    EXPECT_EQ(editor->selectedPart.Get(), shirt);
    EXPECT_NEAR(cam->transform()->position().y, shirt->position().y, 1e-4f);
    EXPECT_NEAR(cam->transform()->position().x, shirt->position().x, 1e-4f);
    EXPECT_EQ(SelectedParts(*editor), 1);

    Platform::Vector3 before = cam->transform()->position();
    // The screen's height shows twice the orthographic size in world units. With a height of 600
    // and a size of 0.35 that is 600 / 0.7, about 857 pixels to a unit.
    float pixelsPerUnit = static_cast<float>(Platform::Screen::height()) / (2 * cam->orthographicSize);
    Platform::Input::FeedMouseButton(true, {200, 300});
    InputFrames(1);
    EXPECT_EQ(editor->selectedPart.Get(), shirt);  // empty space: no part chosen
    // The finger moves 0.1 units to the right, so the view must move left for the picture to
    // follow it.
    Platform::Input::FeedMouseMove({200 + pixelsPerUnit * 0.1f, 300});
    InputFrames(1);
    // The target lies 0.1 to the left; the view covers 80% of the way in the frame.
    EXPECT_NEAR(cam->transform()->position().x, before.x - 0.08f, 2e-3f);
    // Three units is far more than the map allows, so this drag is sure to run into the edge.
    Platform::Input::FeedMouseMove({200 + pixelsPerUnit * 3, 300});
    InputFrames(3);
    // The map's left edge is at -1.2. The view's centre must stay half a view width to the right
    // of it, and that half width is the orthographic size times the screen ratio.
    float limit = -1.2f + cam->orthographicSize * editor->screenRatio;
    // A lower bound is enough: the view may still be on its way after these frames, but it must
    // not have passed the limit.
    EXPECT_GE(cam->transform()->position().x, limit - 1e-3f);
    Platform::Input::FeedMouseButton(false, {200 + pixelsPerUnit * 3, 300});
    InputFrames(1);
}

}  // namespace

namespace {

// Two fingers spreading from 0.3 to 0.6 apart zoom in from 0.35 to 0.15; further apart stops
// at the limit.
TEST_F(ModEditorFlowTest, APinchZoomsTheView) {
    UIModEditor* editor = NewTomato();
    ASSERT_NE(editor, nullptr);
    Press(editor->transform(), "bt_select_texture");
    Platform::Camera* cam = game().mainCamera.Get();
    // Taken at the starting zoom and kept fixed, so the finger distances below are in units of the
    // first view and do not change as the view zooms.
    float ppu = static_cast<float>(Platform::Screen::height()) / (2 * GameConfig::DEFAULT_ZOOM_MOD_EDITOR);
    const Platform::Vector2 a{200, 480};  // empty space above the head, clear of the panels
    Platform::Input::FeedFinger(1, Platform::TouchPhase::Began, a);
    InputFrames(1);
    // The second finger lands one frame after the first, so the gap of 0.3 is the start of the
    // pinch and does not itself zoom.
    Platform::Input::FeedFinger(2, Platform::TouchPhase::Began, a + Platform::Vector2{0.3f * ppu, 0});
    InputFrames(1);
    Platform::Input::FeedFinger(2, Platform::TouchPhase::Moved, a + Platform::Vector2{0.6f * ppu, 0});
    InputFrames(1);
    EXPECT_NEAR(cam->orthographicSize, 0.15f, 2e-3f);
    // The wider gap would carry the size below the minimum, so the result must be the limit
    // itself, hence the tight tolerance.
    Platform::Input::FeedFinger(2, Platform::TouchPhase::Moved, a + Platform::Vector2{0.8f * ppu, 0});
    InputFrames(1);
    EXPECT_NEAR(cam->orthographicSize, GameConfig::MIN_ZOOM_MOD_EDITOR, 1e-5f);
    // Both fingers are lifted and given frames to end, since the input state is static and would
    // otherwise keep them down.
    Platform::Input::FeedFinger(2, Platform::TouchPhase::Ended, a);
    Platform::Input::FeedFinger(1, Platform::TouchPhase::Ended, a);
    InputFrames(2);
}

}  // namespace

namespace {

// The chooser offers each editable row whose template is there, grouped by category; a row
// whose template has not landed yet is left out with one line and no error.
TEST_F(ModEditorFlowTest, TheChooserLeavesOutTemplatesStillToCome) {
    // Created before the popup opens, so that the warnings logged while the list is built are
    // counted.
    Platform::LogCounter log;
    game().popupMgr->ShowPopup(UIName::UIChooseTemplate, CanvasType::CanvasPopupHome);
    Frames(1);
    auto* chooser = Shown<UIChooseTemplate>(UIName::UIChooseTemplate);
    ASSERT_NE(chooser, nullptr);
    int editable = 0, missing = 0;
    // The expected numbers are worked out from the item table and the files present, so the test
    // holds however many templates have landed.
    for (const auto& row : game().gameDataMgr->dataWeapons) {
        if (!row.isCanModEditor) continue;
        ++editable;
        // A template counts as missing when its path finds no JSON file. A row without a path
        // entry is not counted here, so it would be expected among those offered.
        for (const auto& [id, path] : VexaFramework::PrefabConfig::ModTemplatePath())
            if (id == row.id) missing += Platform::Resources::FindFile(path, {".json"}).empty();
    }
    size_t offered = 0;
    for (const auto& [category, ids] : chooser->dictModItem) offered += ids.size();
    EXPECT_EQ(offered, static_cast<size_t>(editable - missing));
    ASSERT_FALSE(chooser->dictModItem.empty());
    // Categories in the order they first occur in the item table: the gun's row comes first.
    EXPECT_EQ(chooser->dictModItem[0].first, CategoryItemType::FireArm);
    EXPECT_EQ(chooser->dictModItem[0].second[0], ObjectID::Shotgun);
    EXPECT_EQ(chooser->dictModItem[1].first, CategoryItemType::Living);
    EXPECT_EQ(chooser->dictModItem[1].second[0], ObjectID::TomatoMan);
    // One warning for each missing template and no errors: an absent template is a normal state,
    // reported once and not repeated.
    EXPECT_EQ(log.warnings(), static_cast<uint64_t>(missing));
    EXPECT_EQ(log.errors(), 0u);
    // The in-game tile's press must not reach the play field here.
    Transform* content = TransformExtension::FindTransformRecursive(chooser->transform(), "content");
    ASSERT_NE(content, nullptr);
    ASSERT_GT(content->childCount(), 0);
    // The chooser's tiles carry the same event component as the in-game item menu. It stays on the
    // tile but is switched off.
    auto* events = content->GetChild(0)->gameObject()->GetComponent<ItemUIEventController>();
    ASSERT_NE(events, nullptr);
    EXPECT_FALSE(events->enabled());
}

}  // namespace
