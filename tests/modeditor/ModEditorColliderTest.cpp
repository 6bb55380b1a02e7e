/*
 * Drives the collider tab of the mod editor through its rows, buttons, dropdown and mouse handles,
 * and checks the outlines and saved values that result. SetUp walks from the home screen to an
 * open editor and keeps pointers to the shirt, the head and the shirt's linked record. That record
 * pairs each collider's row in the list with its outline in the scene, and the helpers use the
 * pairs to get from an outline to its input fields. Tests change a collider through a field, a row
 * or a fed mouse event, then compare the field text, the handle positions and the saved data.
 */
#include <gtest/gtest.h>

#include "framework/DataMobHuman.h"
#include "framework/GameConfig.h"
#include "framework/GameMgr.h"
#include "framework/PopupMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "framework/UIMgr.h"
#include "modeditor/BoxColliderVisualize.h"
#include "modeditor/CapsuleColliderVisualize.h"
#include "modeditor/CircleColliderVisualize.h"
#include "modeditor/UIChooseTemplate.h"
#include "modeditor/UIModEditor.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "tests/support/GameFixture.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::InputField;
using Platform::Transform;
using Platform::Vector2;
using VexaFramework::GameMgr;
using VexaFramework::SimplePool;
using VexaFramework::TransformExtension;

namespace {

/// The editor on a new Tomato Man with its shirt chosen and the collider tab open.
class ModEditorColliderTest : public Testing::GameFixture {
protected:
    // The steps depend on each other: the template popup must be showing before an item in it can
    // be clicked, and the editor is read from uiMgr only after the frames that follow the click.
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(BootToHome());
        GameMgr& game = *GameMgr::instance;
        game.popupMgr->HidePopUp(UIName::UIHome);
        game.popupMgr->ShowPopup(UIName::UIChooseTemplate, CanvasType::CanvasPopupHome);
        Frames(1);
        auto& info = game.popupMgr->uiPrefabs[UIName::UIChooseTemplate];
        // The popup on screen is an instance taken from the pool, not the prefab itself, so the
        // pool is asked for the prefab's last active object.
        SimplePool::GetLastActiveobj(info.uiPrefab.get())
            ->GetComponent<UIChooseTemplate>()
            ->OnClickItemMod(ObjectID::TomatoMan);
        Frames(2);
        editor = dynamic_cast<UIModEditor*>(game.uiMgr->uiModEditor.Get());
        ASSERT_NE(editor, nullptr);
        shirt = editor->modObject->transform()->Find("UpperBody");
        head = editor->modObject->transform()->Find("Head");
        // The shirt has to be the focused part before the collider tab is opened, as the tests
        // expect the tab to work on it.
        editor->FocusCamToObject(shirt);
        PressIn(editor->transform(), "bt_set_collider");
        Frames(1);
        cam = GameMgr::instance->mainCamera.Get();
        linked = editor->Linked(shirt);
        ASSERT_EQ(linked->dictVisualCollider.size(), 1u);  // the fitted box
    }
    // Invokes the button's click handler directly, with no mouse input involved. A failed ASSERT
    // leaves only this helper, and the calling test carries on.
    static void PressIn(const Transform* root, const char* name) {
        Transform* t = TransformExtension::FindTransformRecursive(root, name);
        ASSERT_NE(t, nullptr) << name;
        t->gameObject()->GetComponent<Platform::Button>()->onClick.Invoke();
    }
    // Steps the input state along with each game frame. The drag test feeds one mouse event before
    // each call, so press, move and release fall in separate frames.
    void InputFrames(int n) {
        for (int i = 0; i < n; ++i) {
            Platform::Input::BeginFrame();
            Frames(1);
        }
    }
    // Converts to screen coordinates, the form in which the mouse events are fed.
    Vector2 Screen(Vector2 world) const {
        Platform::Vector3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    // Handles are the outline's children, so handle is a child index. The position is in world
    // space, unlike the one from HandleLocal.
    Vector2 World(const BaseColliderVisualize* outline, int handle) const {
        Platform::Vector3 p = outline->transform()->GetChild(handle)->position();
        return {p.x, p.y};
    }
    // The pairs run from row to outline, so the reverse lookup is a scan. It gives nullptr when no
    // row belongs to the outline.
    GameObject* RowOf(const BaseColliderVisualize* outline) const {
        for (auto& [row, o] : linked->dictVisualCollider)
            if (o.Get() == outline->gameObject()) return row.Get();
        return nullptr;
    }
    // Searches only inside the outline's own row, because rows of different colliders use the same
    // field names.
    InputField* Field(const BaseColliderVisualize* outline, const char* name) const {
        Transform* t = TransformExtension::FindTransformRecursive(RowOf(outline)->transform(), name);
        return t ? t->gameObject()->GetComponent<InputField>() : nullptr;
    }
    /// Types into one field of the outline's row and ends the edit.
    void Type(const BaseColliderVisualize* outline, const char* name, const std::string& text) {
        // The text is set without a change notice, so the outline reacts to onEndEdit alone. The
        // handler may write a corrected text back into the field, which is why tests read the
        // field again afterwards.
        InputField* f = Field(outline, name);
        ASSERT_NE(f, nullptr) << name;
        f->SetTextWithoutNotify(text);
        f->onEndEdit.Invoke(text);
    }
    template <class T>
    T* Add(ColliderType type) {
        // Gives nullptr if the editor made another kind of outline than T, so callers assert the
        // result first.
        return dynamic_cast<T*>(editor->AddCollider(type, shirt));
    }
    // Reads the values straight from the outline into a fresh record; the mob itself is not saved.
    static DataColliderSave Save(const BaseColliderVisualize* outline) {
        DataColliderSave s;
        outline->GetDataSave(s);
        return s;
    }

    UIModEditor* editor = nullptr;
    Transform *shirt = nullptr, *head = nullptr;
    Platform::Camera* cam = nullptr;
    UIModEditor::ModelLinkedPart* linked = nullptr;
};

TEST_F(ModEditorColliderTest, TypedFieldsReshapeTheOutline) {
    auto* box = Add<BoxColliderVisualize>(ColliderType::Box);
    auto* circle = Add<CircleColliderVisualize>(ColliderType::Circle);
    auto* capsule = Add<CapsuleColliderVisualize>(ColliderType::Capsule);
    ASSERT_TRUE(box && circle && capsule);
    struct Case {
        BaseColliderVisualize* outline;
        const char* field;
        const char* typed;
        const char* shown;
        float saved;  // the value the save reads from that field
        int para;
    };
    // Cases run in order on shared outlines, so their effects add up. A negative box width or
    // radius loses its sign (-0.2 becomes 0.2), whereas a negative capsule width stops at the
    // minimum of 0.02. Empty text counts as 0, and a comma is taken as the decimal point, so
    // "0,25" is shown as "0.25".
    const Case cases[] = {
        {capsule, "inputFieldWidth", "-0.3", "0.02", 0.02f, 3},  // the left end 0.02 left of the right one
        {box, "inputFieldWidth", "-0.2", "0.2", 0.2f, 3},
        {circle, "inputFieldRadius", "-0.1", "0.1", 0.1f, 3},
        {box, "inputFieldX", "", "0", 0, 1},
        {box, "inputFieldY", "0,25", "0.25", 0.25f, 2},
    };
    // Picks the saved value by number: X is in para1, Y in para2, and the width or radius in
    // para3.
    auto para = [](const DataColliderSave& s, int i) { return i == 1 ? s.para1 : i == 2 ? s.para2 : s.para3; };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " \"" + c.typed + "\"");
        Type(c.outline, c.field, c.typed);
        EXPECT_EQ(Field(c.outline, c.field)->text(), c.shown);
        EXPECT_NEAR(para(Save(c.outline), c.para), c.saved, 1e-5f);
    }
    // Handles 0 and 2 are the left and right ends, so their distance is the capsule's width.
    EXPECT_NEAR(capsule->HandleLocal(2).x - capsule->HandleLocal(0).x, 0.02f, 1e-5f);

    // Letters leave the outline and the text as they are; the save takes what the outline shows.
    Vector2 corner = box->HandleLocal(2);
    Type(box, "inputFieldHeight", "tall");
    EXPECT_EQ(Field(box, "inputFieldHeight")->text(), "tall");
    EXPECT_EQ(box->HandleLocal(2).x, corner.x);
    EXPECT_EQ(box->HandleLocal(2).y, corner.y);
    DataColliderSave s = Save(box);
    // para4 is the height, still 0.1 after the rejected text, and para2 keeps the 0.25 typed by
    // the last case.
    EXPECT_NEAR(s.para4, 0.1f, 1e-5f);
    EXPECT_NEAR(s.para2, 0.25f, 1e-5f);
}

TEST_F(ModEditorColliderTest, CapsulesLieOrStandByTheirSides) {
    auto* capsule = Add<CapsuleColliderVisualize>(ColliderType::Capsule);
    ASSERT_NE(capsule, nullptr);
    Type(capsule, "inputFieldWidth", "0.3");
    Type(capsule, "inputFieldHeight", "0.1");
    // Lying: point 8 is the far left of the left cap, radius 0.05, and the caps' tops are at y + r.
    Vector2 o{shirt->position().x, shirt->position().y};
    // With sides 0.3 and 0.1 the radius is half the shorter side, 0.05, and the left cap's centre
    // lies at o.x - (0.15 - 0.05) = o.x - 0.1. Point 0 is straight above that centre and point 8
    // is 0.05 to its left.
    auto line = capsule->LinePoints();
    ASSERT_EQ(line.size(), 36u);
    EXPECT_NEAR(line[8].x, o.x - 0.15f, 1e-4f);
    EXPECT_NEAR(line[8].y, o.y, 1e-4f);
    EXPECT_NEAR(line[0].x, o.x - 0.1f, 1e-4f);
    EXPECT_NEAR(line[0].y, o.y + 0.05f, 1e-4f);
    // 0.1 by 0.1 stands: point 8 is the bottom of the bottom cap.
    Type(capsule, "inputFieldWidth", "0.1");
    // line is a copy, so the points have to be fetched again after the edit. Equal sides count as
    // standing, which moves point 8 from the far left to the bottom, at o.y - 0.05.
    line = capsule->LinePoints();
    EXPECT_NEAR(line[8].x, o.x, 1e-4f);
    EXPECT_NEAR(line[8].y, o.y - 0.05f, 1e-4f);
    // The last point falls on the first, so the line closes.
    EXPECT_NEAR((line[0] - line[35]).Magnitude(), 0, 1e-4f);
}

TEST_F(ModEditorColliderTest, RowsAreRetypedInPlaceAndRemoved) {
    auto* second = Add<BoxColliderVisualize>(ColliderType::Box);
    auto* third = Add<CapsuleColliderVisualize>(ColliderType::Capsule);
    ASSERT_TRUE(second && third);
    GameObject* row = RowOf(second);
    Transform* list = linked->trContentPanelCollider.Get();
    // The fitted box from SetUp holds row 0, which puts the second collider at 1 and the third at
    // 2.
    ASSERT_EQ(row->transform()->GetSiblingIndex(), 1);
    Transform* dropdown = TransformExtension::FindTransformRecursive(row->transform(), "dropDownCollider");
    // The enum value is used as the option index, so the dropdown's options must stand in the
    // order of ColliderType. The change replaces both row and outline, so row and second are not
    // used after this; the new ones are looked up again.
    dropdown->gameObject()->GetComponent<Platform::Dropdown>()->SetValue(static_cast<int>(ColliderType::Circle));
    ASSERT_EQ(linked->dictVisualCollider.size(), 3u);
    // The new row holds the old one's place; its outline comes last in the saved order.
    GameObject* newRow = list->GetChild(1)->gameObject();
    BaseColliderVisualize* circle = nullptr;
    for (auto& [r, o] : linked->dictVisualCollider)
        if (r.Get() == newRow) circle = o->GetComponent<BaseColliderVisualize>();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->Kind(), ColliderType::Circle);
    GameObject* outlines = linked->goContainVisualCollider.Get();
    ASSERT_EQ(outlines->transform()->childCount(), 3);
    EXPECT_EQ(outlines->transform()->GetChild(2)->gameObject(), circle->gameObject());
    DataColliderSave s = Save(circle);
    EXPECT_NEAR(s.para3, 0.05f, 1e-5f);
    // A circle needs only its centre and radius, so the remaining values must be saved as 0.
    EXPECT_EQ(s.para4, 0);
    EXPECT_EQ(s.para5, 0);
    EXPECT_NEAR(circle->HandleLocal(2).x, 0.05f, 1e-5f);

    // Every collider removed: the save gives the part one fitted box.
    while (!linked->dictVisualCollider.empty()) {
        // Each press takes an entry out of the list, so the loop fetches the front anew instead of
        // iterating. It ends only because every removal really shortens the list.
        GameObject* r = linked->dictVisualCollider.front().first.Get();
        PressIn(r->transform(), "bt_remove_collider");
        // The row is read after its removal, so it has to live on as an inactive object, although
        // it no longer counts among the list's children.
        EXPECT_FALSE(r->activeSelf());
    }
    EXPECT_EQ(outlines->transform()->childCount(), 0);
    EXPECT_EQ(list->childCount(), 0);
    std::shared_ptr<DataMobFile> record = editor->SaveCurrentMob();
    // human points into the object that record owns, so record has to stay in scope while the
    // parts are read.
    auto* human = dynamic_cast<DataMobHuman*>(record.get());
    ASSERT_NE(human, nullptr);
    bool found = false;
    for (const DataModPart& part : human->parts)
        if (part.bodyType == BodyType::UpperBody) {
            found = true;
            ASSERT_EQ(part.colliders.size(), 1u);
            EXPECT_EQ(part.colliders[0].type, ColliderType::Box);
            EXPECT_NEAR(part.colliders[0].para3, 0.32f, 1e-4f);
        }
    // Without this the test would pass if the saved mob had no upper body at all.
    EXPECT_TRUE(found);
}

TEST_F(ModEditorColliderTest, HandlesAreDraggedAndQuickTapsChooseParts) {
    auto* capsule = Add<CapsuleColliderVisualize>(ColliderType::Capsule);
    ASSERT_NE(capsule, nullptr);
    // The left end dragged to the right of the right end stops 0.02 short of it.
    Vector2 left = World(capsule, 0), right = World(capsule, 2);
    Platform::Input::FeedMouseButton(true, Screen(left));
    InputFrames(1);
    // The target is 0.08 beyond the right end and 0.03 above it. The end must stop at 0.02 left of
    // the right one and keep its height, since it moves only sideways.
    Platform::Input::FeedMouseMove(Screen(right + Vector2{0.08f, 0.03f}));
    InputFrames(1);
    EXPECT_NEAR(World(capsule, 0).x, World(capsule, 2).x - 0.02f, 1e-4f);
    EXPECT_NEAR(World(capsule, 0).y, right.y, 1e-4f);
    Platform::Input::FeedMouseButton(false, Screen(right + Vector2{0.08f, 0.03f}));
    InputFrames(1);
    // The row follows the drag as well, so the field shows the limited width.
    EXPECT_EQ(Field(capsule, "inputFieldWidth")->text(), "0.02");

    // A box whose corner lies on the head: a quick tap there drags the corner, choosing nothing.
    auto* box = Add<BoxColliderVisualize>(ColliderType::Box);
    Type(box, "inputFieldY", "0.3");
    Vector2 corner = World(box, 0);
    // Confirms that the point really hits the head. Otherwise the shirt staying selected would not
    // prove that the handle takes the tap before the part beneath it.
    ASSERT_EQ(editor->CheckCastObject(corner), head);
    Platform::Input::FeedMouseButton(true, Screen(corner));
    InputFrames(1);
    Platform::Input::FeedMouseButton(false, Screen(corner));
    InputFrames(1);
    EXPECT_EQ(editor->selectedPart.Get(), shirt);
    // Beside it, on the head, a quick tap chooses the head and shows its list and outlines.
    Vector2 onHead = corner + Vector2{0.15f, 0};
    Platform::Input::FeedMouseButton(true, Screen(onHead));
    InputFrames(1);
    Platform::Input::FeedMouseButton(false, Screen(onHead));
    InputFrames(1);
    EXPECT_EQ(editor->selectedPart.Get(), head);
    UIModEditor::ModelLinkedPart* headLinked = editor->Linked(head);
    ASSERT_NE(headLinked, nullptr);
    EXPECT_TRUE(headLinked->goContainVisualCollider->activeSelf());
    EXPECT_TRUE(headLinked->goScrollviewCollider->activeSelf());
    // Only the chosen part's outlines are shown; the shirt's are hidden but stay in its own
    // record.
    EXPECT_FALSE(linked->goContainVisualCollider->activeSelf());
    // The head has a record of its own with one collider, just as the shirt had at the end of
    // SetUp.
    EXPECT_EQ(headLinked->dictVisualCollider.size(), 1u);
}

}  // namespace
