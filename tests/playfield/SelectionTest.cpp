/*
 * Checks what the field does with a selection: which action menu it opens, how body parts count as
 * humans, how auto attack is passed on, and how a dragged rectangle gains and loses objects. The
 * first two tests fill multilObjectSelected by hand and call the field directly, while the last
 * one goes through the touch path with Down, MoveTo and Up. Results are read from objectSelected
 * and from the screen's menusShown list.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/RectMultilSelectController.h"
#include "tests/playfield/TouchFixture.h"
#include "tests/support/FakeBodyPart.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Vector2;

namespace {

/// A placed object that counts the auto-attack switches it receives.
class Attacker : public BaseObjectController {
public:
    int on = 0, off = 0;
    // The conditional yields the counter itself, not a copy, so true raises on and false raises
    // off.
    void AutoAttack(bool isActive) override { ++(isActive ? on : off); }
};

class SelectionTest : public Testing::TouchFixture {
protected:
    GameObject* Obj(ObjectID id, Vector2 at = {}) { return MakeObject(id, at)->gameObject(); }
    // Replaces the list in the given order without a touch, so this helper sets neither a
    // highlight nor objectSelected.
    void Select(std::initializer_list<GameObject*> objects) {
        field().multilObjectSelected.clear();
        for (GameObject* g : objects) field().multilObjectSelected.push_back(g);
    }
    bool Highlighted(GameObject* g) {
        auto* base = g->GetComponent<BaseObjectController>();
        return base->goHighlight && base->goHighlight->activeSelf();
    }
    RectMultilSelectController& Rect() { return *field().rectController(); }
    // Keeps the order of the selection, so comparing the result also checks that order.
    std::vector<GameObject*> Selected() {
        std::vector<GameObject*> out;
        for (auto& r : field().multilObjectSelected) out.push_back(r.Get());
        return out;
    }
};

TEST_F(SelectionTest, AMixedSelectionShowsTheMenuOfItsHighestCategoryWithItsLastObjectOfThatCategory) {
    GameObject* box = Obj(ObjectID::Wood);
    GameObject* pistol = Obj(ObjectID::Pistol);
    GameObject* knife = Obj(ObjectID::Knife);
    GameObject* rope = Obj(ObjectID::Rope);
    // The knife comes last, yet the pistol must win: the category decides before the place in the
    // list.
    Select({box, pistol, knife});
    field().ShowMenuActionMultilObject();
    ASSERT_EQ(screen->menusShown.size(), 1u);
    EXPECT_EQ(screen->menusShown.back(), CategoryItemType::FireArm);
    EXPECT_EQ(field().objectSelected.Get(), pistol);
    EXPECT_TRUE(screen->saveButton.back());

    GameObject* human = Obj(Human());
    Select({box, pistol, knife, human, rope});  // a tool has no menu: it is passed over
    field().ShowMenuActionMultilObject();
    EXPECT_EQ(screen->menusShown.back(), CategoryItemType::Living);
    EXPECT_EQ(field().objectSelected.Get(), human);

    // Nothing with a menu (a tool alone, or only destroyed objects): no menu, which would act on
    // the human left as objectSelected though it is no longer selected.
    size_t menus = screen->menusShown.size();
    Select({rope});
    field().ShowMenuActionMultilObject();
    GameObject* gone = Obj(ObjectID::Wood);
    Platform::Engine::Get().Destroy(gone);
    Select({gone, rope});
    field().ShowMenuActionMultilObject();
    EXPECT_EQ(screen->menusShown.size(), menus);
    EXPECT_EQ(field().objectSelected.Get(), human);

    // A single tool is highlighted but opens no menu.
    field().objectSelected = rope;
    field().ShowMenuActionSingleObject();
    EXPECT_TRUE(Highlighted(rope));
    EXPECT_EQ(screen->menusShown.size(), menus);
    field().objectSelected = box;
    field().ShowMenuActionSingleObject();
    EXPECT_EQ(screen->menusShown.back(), CategoryItemType::Material);
    EXPECT_FALSE(screen->saveButton.back());
}

TEST_F(SelectionTest, HumansAreCountedOnceAcrossTheirSelectedPartsAndAutoAttackSkipsTheDestroyed) {
    auto part = [&](GameObject* root) {
        auto* p = GameObject::Create("part")->AddComponent<Testing::FakeBodyPart>();
        p->root = root;
        return p->gameObject();
    };
    GameObject* first = GameObject::Create("humanA");
    GameObject* second = GameObject::Create("humanB");
    GameObject* armA = part(first);
    GameObject* legA = part(first);
    GameObject* armB = part(second);
    GameObject* other = GameObject::Create("other");
    // A marker that is neither human, so a changed objectSelected can be told from an untouched
    // one. Two parts of one human count as 1 and move it to that human's root; three parts of two
    // humans count as 2 and leave it alone.
    field().objectSelected = other;
    Select({armA, legA});
    EXPECT_EQ(field().GetTotalHumanSelected(), 1);
    EXPECT_EQ(field().objectSelected.Get(), first);
    field().objectSelected = other;
    Select({armA, legA, armB});
    EXPECT_EQ(field().GetTotalHumanSelected(), 2);
    EXPECT_EQ(field().objectSelected.Get(), other);

    auto attacker = [&] {
        auto* g = GameObject::Create("attacker");
        g->SetActive(false);
        g->AddComponent<Platform::Rigidbody2D>();
        g->AddComponent<Attacker>()->objectID = Human();
        g->SetActive(true);
        field().livingObjects.push_back(g);
        return g->GetComponent<Attacker>();
    };
    Attacker* a = attacker();
    Attacker* b = attacker();
    // b is already entered in livingObjects when it is destroyed, so AutoAttackAll has to cope
    // with a dead entry.
    Platform::Engine::Get().Destroy(b->gameObject());
    field().AutoAttackAll(true);
    EXPECT_EQ(a->on, 1);
    EXPECT_EQ(b->on, 0);
}

TEST_F(SelectionTest, TheRectangleSelectsAnObjectWithTwoCollidersOnceWhicheverWayItIsDrawn) {
    Choose(ObjectID::BrickCube);  // the two-collider crate: a box at its centre and one 0.5 to the right
    field().SpawnItemAtPos({0, kGroundTop + 0.26f});
    GameObject* twin = LastPlaced();
    Choose(ObjectID::Wood);
    field().SpawnItemAtPos({3, kGroundTop + 0.26f});
    GameObject* crate = LastPlaced();
    // With nothing chosen, the touches below cannot drop another item.
    Choose(ObjectID::None);
    Wait(2);  // both lie still on the ground, asleep

    Vector2 corner{-1.5f, 0};
    Down(corner);
    // The touch rests for 0.6 before its first small move; the assertion confirms that this put
    // the pointer in MultilSelect before the drag goes on.
    Wait(0.6f);
    MoveTo(corner + Vector2{0.01f, 0});
    ASSERT_EQ(state(), HandPointerDownResult::MultilSelect);
    // The rectangle now runs from x -1.5 to 1.5, over the colliders at 0 and 0.5 but short of the
    // crate at 3. Two colliders inside must still give one entry.
    for (float x : {0.0f, 1.0f, 1.5f}) MoveTo({x, -1.9f});
    Tick(3);
    EXPECT_EQ(Selected(), std::vector<GameObject*>{twin});
    EXPECT_EQ(Rect().totalObjectSelected, 1);
    EXPECT_TRUE(Highlighted(twin));
    // Only the left collider still inside: it stays; neither inside: it leaves.
    MoveTo({-0.1f, -1.9f});
    Tick(3);
    EXPECT_EQ(Selected(), std::vector<GameObject*>{twin});
    MoveTo({-1.0f, -1.9f});
    Tick(3);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(Rect().totalObjectSelected, 0);
    EXPECT_FALSE(Highlighted(twin));
    size_t menus = screen->menusShown.size();
    Up({-1.0f, -1.9f});
    EXPECT_EQ(screen->menusShown.size(), menus);  // an empty rectangle opens no menu
    EXPECT_FALSE(field().rectangeMultilSelect->gameObject()->activeSelf());
    Wait(0.5f);

    // Drawn to the lower left from beyond the crate, over both.
    corner = {4, 0};
    Down(corner);
    Wait(0.6f);
    MoveTo(corner + Vector2{-0.01f, 0});
    // Coming from x 4, the moving edge passes the crate at 3 before the colliders at 0.5 and 0, so
    // the crate is expected first in the list.
    for (float x : {2.0f, 0.0f, -1.0f}) MoveTo({x, -1.9f});
    Tick(3);
    EXPECT_EQ(Selected(), (std::vector<GameObject*>{crate, twin}));
    EXPECT_EQ(Rect().totalObjectSelected, 2);
    Up({-1.0f, -1.9f});
    // menus was counted before the first rectangle was released, so one more means that only this
    // second release opened a menu.
    ASSERT_EQ(screen->menusShown.size(), menus + 1);
    EXPECT_EQ(screen->menusShown.back(), CategoryItemType::Material);
    EXPECT_EQ(Selected().size(), 2u);  // hiding the rectangle keeps what it selected
}

}  // namespace
