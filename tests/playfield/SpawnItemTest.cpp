/*
 * Checks what happens when the player drops something on the field: where a drop is refused, how
 * living things get their layers, which first-use page follows, and how saved groups, powers and
 * the spawn puff behave. Most tests go through Drop, which makes the choice, calls SpawnItemAtPos
 * and compares the number of placed objects before and after. Layers, seen pages and event counts
 * build up within a test, so the order of its drops matters.
 */
#include <gtest/gtest.h>

#include <optional>

#include "framework/DataMobFile.h"
#include "framework/FileUltil.h"
#include "framework/PrefsMgr.h"
#include "framework/SimplePool.h"
#include "platform/core/Log.h"
#include "playfield/AutoDespawnLeaveGame.h"
#include "playfield/SaveGroupFile.h"
#include "tests/playfield/TouchFixture.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Vector2;

namespace {

class SpawnItemTest : public Testing::TouchFixture {
protected:
    // GoogleTest runs the constructor before SetUp, so the flag is in place when the game is set
    // up. The tests below expect first-use pages to show.
    SpawnItemTest() { tutorialSeen = false; }
    // Tells a refusal by the count: if it did not grow the result is null, because LastPlaced
    // would otherwise hand back an object from an earlier drop.
    GameObject* Drop(ObjectID id, Vector2 at) {
        Choose(id);
        size_t before = Placed();
        field().SpawnItemAtPos(at);
        return Placed() > before ? LastPlaced() : nullptr;
    }
    bool Toasted(const std::string& text) { return game().popupMgr->dictPopupTexts.count(text) > 0; }
    size_t FreeLayers() { return field().layerHumanAvailables.size(); }
};

TEST_F(SpawnItemTest, ATapDropIsRefusedInGroundOutsideWaterOnASelectableObjectAndUnderAnOpenMenu) {
    GameObject* crate = Drop(ObjectID::Wood, {0, 1});
    ASSERT_NE(crate, nullptr);
    struct Case {
        const char* name;
        Vector2 at;
        bool menuOpen;
        bool drops;
        bool selectionCleared;
    } cases[] = {
        {"in the air", {-3, 1}, false, true, true},
        {"inside the ground", {0, -3}, false, false, true},
        {"inside the pool sunk in the ground", {6, -2.5f}, false, true, true},
        {"on a selectable object", {0, 1}, false, false, true},
        {"with the action menu open", {-5, 1}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The selection is filled again for each case, so an empty list afterwards was emptied by
        // this drop. A refused drop clears it too, except while the menu is open. No time passes
        // between the drops, so the first crate is still at (0, 1) for the case that taps on it.
        field().multilObjectSelected = {crate};
        screen->showingMenuAction = c.menuOpen;
        EXPECT_EQ(Drop(ObjectID::Wood, c.at) != nullptr, c.drops);
        EXPECT_EQ(field().multilObjectSelected.empty(), c.selectionCleared);
    }
    screen->showingMenuAction = false;
    // Powers, tools and an empty choice drop nothing.
    for (ObjectID id : {ObjectID::Fire, ObjectID::Rope, ObjectID::None}) {
        SCOPED_TRACE(VexaFramework::EnumName(id));
        EXPECT_EQ(Drop(id, {-7, 1}), nullptr);
    }
    // The first crate, the one in the air and the one in the pool make three; refused drops send
    // no event here.
    EXPECT_EQ(Events("DropItem"), 3);
}

TEST_F(SpawnItemTest, HumansTakeALayerEachUntilNoneIsFreeThenTheLimitToastShowsAndTheEventStillGoes) {
    // The humans stand one unit apart from x -6 to 6, and human i must get entry i of
    // configLayerHuman, so layers are handed out in the configured order.
    for (int i = 0; i < 13; ++i) {
        GameObject* h = Drop(Human(), {-6.0f + static_cast<float>(i), 2});
        ASSERT_NE(h, nullptr) << i;
        EXPECT_EQ(h->GetComponent<Testing::FakeHuman>()->initLayer, field().configLayerHuman[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(FreeLayers(), 0u);
    EXPECT_EQ(field().livingObjects.size(), 13u);
    EXPECT_FALSE(Toasted("Limit Human"));
    EXPECT_EQ(Drop(Human(), {0, 4}), nullptr);
    EXPECT_TRUE(Toasted("Limit Human"));
    // Thirteen placed humans and the refused one make 14.
    EXPECT_EQ(Events("DropItem"), 14);
    // The first-use page of the action menu follows every living drop until it is seen, the
    // refused one too.
    EXPECT_EQ(screen->tutorialPages.size(), 14u);
    EXPECT_EQ(screen->tutorialPages.back(), TutorialType::ShowMenuAction);
}

TEST_F(SpawnItemTest, ACreatureSharesTheNextFreeLayerWithoutTakingIt) {
    // Twelve of the 13 layers are taken, which leaves one whose number can be followed from the
    // creature to the next human.
    for (int i = 0; i < 12; ++i) ASSERT_NE(Drop(Human(), {-6.0f + static_cast<float>(i), 2}), nullptr);
    ASSERT_EQ(FreeLayers(), 1u);
    int last = field().layerHumanAvailables.front();
    GameObject* creature = Drop(Creature(), {0, 4});
    ASSERT_NE(creature, nullptr);
    EXPECT_EQ(creature->GetComponent<Testing::FakeCreature>()->initLayer, last);
    EXPECT_EQ(FreeLayers(), 1u);
    EXPECT_EQ(field().livingObjects.back().Get(), creature);
    GameObject* human = Drop(Human(), {2, 4});
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(human->GetComponent<Testing::FakeHuman>()->initLayer, last);
    EXPECT_EQ(FreeLayers(), 0u);
}

TEST_F(SpawnItemTest, AfterADropAtMostOneFirstUsePageShowsByTheFirstRuleThatApplies) {
    using T = TutorialType;
    struct Case {
        const char* name;
        ObjectID item;
        std::optional<T> markShownFirst;
        bool resetFirst;
        std::optional<T> page;
    } cases[] = {
        {"a gun", ObjectID::Pistol, {}, false, T::HoldAndUseMiniBar},
        {"a blade", ObjectID::Knife, {}, false, T::HumanHoldWeapon},
        {"an explosive", ObjectID::Grenade, {}, false, T::MultilSelect},
        {"the first material", ObjectID::Wood, {}, true, T::UseConnectTool},
        {"the second material, links seen", ObjectID::Steel, T::UseConnectTool, false, {}},
        {"the third material", ObjectID::Wood, {}, false, T::ResizeObject},
        {"a fourth material", ObjectID::Wood, {}, false, {}},
        {"the first human", Human(), {}, false, T::ShowMenuAction},
        {"the second living thing, menu seen", Human(), T::ShowMenuAction, false, T::HumanAutoAttack},
    };
    // The rows share one field and run in order, since the materials dropped and the pages marked
    // as seen carry over to later rows. Moving 1.5 before each drop puts the first at x -6.5 and
    // the ninth at 5.5, so none lands on another.
    float x = -8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting before the first material starts the play afresh, so the rows after it can
        // count as second, third and fourth.
        if (c.resetFirst) field().ResetGame();
        if (c.markShownFirst) VexaFramework::PrefsMgr::ShowTutDone(*c.markShownFirst);
        // Pages from earlier rows are removed, so the size checked below belongs to this drop
        // alone.
        screen->tutorialPages.clear();
        ASSERT_NE(Drop(c.item, {x += 1.5f, 2}), nullptr);
        if (c.page) {
            ASSERT_EQ(screen->tutorialPages.size(), 1u);
            EXPECT_EQ(screen->tutorialPages[0], *c.page);
        } else {
            EXPECT_TRUE(screen->tutorialPages.empty());
        }
    }
}

TEST_F(SpawnItemTest, TheChoiceIsOneOfAnItemOrASavedGroupAndAResetLeavesNothingChosen) {
    // A saved group of one crate, which a tap with the group chosen drops at the tap point.
    ASSERT_TRUE(VexaFramework::FileUltil::WriteFile(
        SaveGroupFile::GroupPath("mygroup"),
        R"({"name":"g","objects":[{"id":"Wood","objectName":"10001","objectType":"ObjectID",)"
        R"("scale":{"x":1,"y":1,"z":1},"mass":4}]})"));
    // Starts from a full item choice with a mob file, so that choosing the group has something to
    // clear. The item and the mob file go, while the category stays Living.
    field().ClickItem(CategoryItemType::Living, Human(), std::make_shared<DataMobFile>());
    EXPECT_TRUE(field().mobFileSelected);
    field().ClickSaveItem("mygroup");
    EXPECT_EQ(field().itemSelected, ObjectID::None);
    EXPECT_EQ(field().categorySelected, CategoryItemType::Living);
    EXPECT_FALSE(field().mobFileSelected);
    size_t before = Placed();
    field().SpawnItemAtPos({-2, 2});
    ASSERT_EQ(Placed(), before + 1);
    // The object in the file has no position of its own, so it must land exactly on the tap point.
    EXPECT_EQ(Vector2(LastPlaced()->transform()->position()), (Vector2{-2, 2}));
    EXPECT_EQ(Events("DropItem"), 0);  // a saved group is not an item drop

    field().ClickItem(CategoryItemType::Material, ObjectID::Wood);
    EXPECT_FALSE(field().saveFileIdSelected);
    field().ClickSaveItem("mygroup");
    field().ResetGame();
    EXPECT_FALSE(field().saveFileIdSelected);
    EXPECT_EQ(field().itemSelected, ObjectID::None);
    // Nothing is chosen after the reset, so this tap adds nothing; the count of 0 also shows that
    // the reset removed the crate dropped earlier.
    field().SpawnItemAtPos({-2, 2});
    EXPECT_EQ(Placed(), 0u);
}

TEST_F(SpawnItemTest, AFlippedChoiceDropsMirroredAndAnItemWithoutATemplateIsRefusedWithOneLine) {
    screen->flipSelectedItem = true;
    GameObject* crate = Drop(ObjectID::Wood, {-2, 2});
    ASSERT_NE(crate, nullptr);
    EXPECT_LT(crate->transform()->localScale().x, 0);
    screen->flipSelectedItem = false;

    Platform::LogCounter log;
    size_t before = Placed();
    auto puffTemplate = game().prefabMgr->GetPrefab(PrefabName::EffectSpawnItem);
    GameObject* puff = VexaFramework::SimplePool::GetLastActiveobj(puffTemplate.get());
    // The crate's puff must be over first, or it could be mistaken for one made by the refused
    // drops below.
    Wait(1);  // the drop's puff is gone
    ASSERT_FALSE(puff && puff->activeSelf());
    int events = Events("DropItem");
    // Jeep is refused twice but warns once; together with Seek further down that gives the two
    // warnings counted at the end.
    EXPECT_EQ(Drop(ObjectID::Jeep, {0, 2}), nullptr);  // its template is not built
    EXPECT_EQ(Drop(ObjectID::Jeep, {1, 2}), nullptr);
    puff = VexaFramework::SimplePool::GetLastActiveobj(puffTemplate.get());
    EXPECT_FALSE(puff && puff->activeSelf());  // no puff for nothing, no event either
    EXPECT_EQ(Events("DropItem"), events);
    field().ClickItem(CategoryItemType::Power, ObjectID::Seek);  // no template
    field().SpawnPowerItemAtPos({2, 2});
    EXPECT_FALSE(field().itemPowerTemp);
    EXPECT_EQ(Placed(), before);
    // One refusal line per item not built yet, the first time; no content error.
    EXPECT_EQ(log.warnings(), 2u);
    EXPECT_EQ(log.errors(), 0u);
}

TEST_F(SpawnItemTest, OnlyAFireOrAPullGoesBackToItsPoolWhenTheTouchEnds) {
    UseTemplate(ObjectID::Lightning, "Tests/Power");
    for (ObjectID id : {ObjectID::Fire, ObjectID::Pull, ObjectID::Lightning}) {
        SCOPED_TRACE(VexaFramework::EnumName(id));
        field().ClickItem(CategoryItemType::Power, id);
        field().SpawnPowerItemAtPos({0, 2});
        // The pointer is kept here because DespawnPowerItem empties itemPowerTemp for all three
        // powers. Only the object itself then shows the difference: Fire and Pull are switched
        // off, Lightning stays active.
        GameObject* power = field().itemPowerTemp.Get();
        ASSERT_NE(power, nullptr);
        field().DespawnPowerItem();
        EXPECT_FALSE(field().itemPowerTemp);
        EXPECT_EQ(power->activeSelf(), id == ObjectID::Lightning);
    }
}

TEST_F(SpawnItemTest, ADropPuffsFromThePoolAndAClearReturnsWhatMustLeaveWithThePlay) {
    ASSERT_NE(Drop(ObjectID::Wood, {-2, 2}), nullptr);
    auto puffTemplate = game().prefabMgr->GetPrefab(PrefabName::EffectSpawnItem);
    GameObject* puff = VexaFramework::SimplePool::GetLastActiveobj(puffTemplate.get());
    ASSERT_NE(puff, nullptr);
    EXPECT_TRUE(puff->activeSelf());
    auto* loose = GameObject::Create("loose");  // one that no pool made
    loose->AddComponent<AutoDespawnLeaveGame>();
    // The two objects leave in different ways: the pooled puff is only switched off, so its
    // pointer can still be checked and compared below, while the loose one has no pool to return
    // to and is destroyed.
    field().ClearEverything();
    EXPECT_FALSE(puff->activeSelf());
    EXPECT_TRUE(loose->IsDestroying());
    field().ClearEverything();  // asleep in its pool it is left alone
    EXPECT_FALSE(puff->activeSelf());
    ASSERT_NE(Drop(ObjectID::Wood, {2, 2}), nullptr);
    EXPECT_EQ(VexaFramework::SimplePool::GetLastActiveobj(puffTemplate.get()), puff);  // reused
}

}  // namespace
