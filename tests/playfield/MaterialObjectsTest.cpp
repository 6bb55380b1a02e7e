/*
 * Drives the breakable materials through their public calls (impacts, damage by source, saws,
 * fire, drags) and checks health, looks and what a break leaves behind. The cases write the item's
 * para texts first, then make the object, hit it and read the result. Hits act at once, while
 * sawing and burning need frames to pass, so the tests step time only where they want a loop to
 * tick or a broken object to be destroyed. Breaks are observed from outside, by counting live
 * effects by name or registry entries without an id.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/UltilsFuntion.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/BrickwallController.h"
#include "playfield/GlassObjectController.h"
#include "playfield/PartExcavatorController.h"
#include "playfield/TreeController.h"
#include "playfield/WoodBoxController.h"
#include "tests/playfield/MaterialFixture.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Vector2;

namespace {

// Seconds rounds to the nearest whole frame: 1.05 s gives 63 frames and 0.25 s gives 15. The waits
// are chosen to end between two ticks of a 0.2 s loop where a tick count matters.
class MaterialObjectsTest : public Testing::MaterialFixture {
protected:
    /// Runs frames of 1/60 s for that much game time.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

// ---------------------------------------------------------------------------------------------
// Brick wall: health 100, damage impulse 10, break impulse 50; four crack sprites, thresholds
// 0.8, 0.55, 0.3 (index 0 unused).

struct WallEvent {
    // Chooses the call that delivers the value: OnImpact for Impulse, TakeDamage with a bullet as
    // source for Damage.
    enum Kind { Impulse, Damage } kind;
    float value;
};

// One run of hits on a fresh wall and the state expected after the last. When broken is true,
// health and spriteShown are not compared.
struct WallCase {
    const char* name;
    std::vector<WallEvent> events;
    float health;
    bool broken;
    int spriteShown;  // index into spriteState; -1 for the template's own sprite
};

class BrickwallCases : public MaterialObjectsTest, public ::testing::WithParamInterface<WallCase> {};

// An impulse above 10 costs three times its value: 20 takes 60 and leaves 40. A write of health
// moves the crack sprite at most one step, from 3 down to 1. Three hits of 30 leave 70, 40 and 10
// and step to 3, 2 and 1; a further 5 leaves the sprite at 1. One hit of 90 also ends at health 10
// but shows just sprite 3.
TEST_P(BrickwallCases, HealthCracksAndBreak) {
    const WallCase& c = GetParam();
    // The paras must be set before Make, since the object reads them when it is enabled. For the
    // wall para2 is the break impulse and para3 the damage impulse; the wooden box has these two
    // the other way round.
    SetParas(ObjectID::Wall, "100", "50", "10");
    auto* wall = Make<BrickwallController>(ObjectID::Wall);
    ASSERT_NE(wall, nullptr);
    ASSERT_EQ(wall->spriteState.size(), 4u);
    auto* renderer = wall->gameObject()->GetComponent<Platform::SpriteRenderer>();
    // Taken before the first hit, as later there is no other way to tell the template's own
    // sprite.
    auto intact = renderer->sprite;
    // Counted now because a break moves the pieces out of this container.
    const int pieces = wall->trContainBreak->childCount();
    ASSERT_GT(pieces, 0);
    // The reference turns empty once the object is destroyed, so it can be tested after the wall
    // is gone, which a plain pointer cannot.
    Platform::Ref<GameObject> ref = wall->gameObject();

    // No frame runs between the events, so a wall broken by the first hit still exists and
    // receives the later ones; they must not free the pieces again or fail.
    for (const WallEvent& e : c.events) {
        if (!ref) break;  // destroyed at the end of an earlier frame
        if (e.kind == WallEvent::Impulse) wall->OnImpact(e.value);
        else wall->TakeDamage(e.value, {}, SourceTakeDamage::Bullet);
    }
    EXPECT_EQ(wall->IsBroken(), c.broken);
    if (!c.broken) {
        EXPECT_FLOAT_EQ(wall->Health(), c.health);
        auto expected = c.spriteShown < 0 ? intact : wall->spriteState[static_cast<size_t>(c.spriteShown)];
        EXPECT_EQ(renderer->sprite, expected);
        EXPECT_GE(wall->currentState, 0) << "index 0 is never shown";
        EXPECT_EQ(RegisteredWithoutId(), 0);
    } else {
        // Broken once: every piece set free exactly once, registered without an id, at the root.
        EXPECT_EQ(RegisteredWithoutId(), pieces);
        // Freed pieces are told from other objects by having no id. They must have left the wall,
        // or they would be destroyed together with it.
        for (const auto& entry : field().allObjects)
            if (!entry.id) {
                EXPECT_EQ(entry.object->parent(), nullptr);
                EXPECT_TRUE(entry.object->activeInHierarchy());
            }
        // Destruction is carried out as the frame runs, so the reference is checked one frame
        // after the break.
        Frames(1);
        EXPECT_FALSE(ref) << "the wall's object is destroyed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Events, BrickwallCases,
    ::testing::Values(
        WallCase{"ImpulseAtTheDamageThresholdDoesNothing", {{WallEvent::Impulse, 10}}, 100, false, -1},
        WallCase{"Impulse20Takes60", {{WallEvent::Impulse, 20}}, 40, false, 3},
        WallCase{"Impulse15Takes45", {{WallEvent::Impulse, 15}}, 55, false, 3},
        WallCase{"Impulse60BreaksOnceThoughItAlsoEmptiesTheHealth", {{WallEvent::Impulse, 60}}, 0, true, -1},
        WallCase{"BrokenWallIgnoresLaterHits",
                 {{WallEvent::Impulse, 60}, {WallEvent::Impulse, 60}, {WallEvent::Damage, 500}},
                 0,
                 true,
                 -1},
        WallCase{"HeavyHitShowsOnlyTheNextSprite", {{WallEvent::Damage, 90}}, 10, false, 3},
        WallCase{"OneStepPerWriteAndIndexZeroNever",
                 {{WallEvent::Damage, 30}, {WallEvent::Damage, 30}, {WallEvent::Damage, 30}, {WallEvent::Damage, 5}},
                 5,
                 false,
                 1},
        WallCase{"DamageToZeroBreaks", {{WallEvent::Damage, 60}, {WallEvent::Damage, 40}}, 0, true, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Saws take 15 every 0.2 s until the saw leaves; dragging puts the pieces on "TriggerGround".
TEST_F(MaterialObjectsTest, WallSawLoopAndDraggedPiecesLayer) {
    SetParas(ObjectID::Wall, "100", "50", "10");
    auto* wall = Make<BrickwallController>(ObjectID::Wall);
    GameObject* saw = GameObject::Create("saw");
    wall->SawTrigger({}, saw);
    // Half a second holds two ticks, at about 0.2 and 0.4 s: 100 - 2 * 15 = 70.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(wall->Health(), 70);
    wall->SawExit(saw);
    // Long enough for more ticks if the loop were still running, so an unchanged 70 proves that it
    // ended.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(wall->Health(), 70);

    // The wall gets its own layer back after the drag, but the pieces still inside it go to the
    // layer that meets only ground and pools, so once free they do not push humans.
    wall->BeginDrag();
    wall->EndDrag();
    int triggerGround = Platform::Layers::NameToLayer("TriggerGround");
    EXPECT_EQ(wall->gameObject()->layer(), wall->initLayer);
    for (int i = 0; i < wall->trContainBreak->childCount(); ++i)
        EXPECT_EQ(wall->trContainBreak->GetChild(i)->gameObject()->layer(), triggerGround);
}

// ---------------------------------------------------------------------------------------------
// Glass.

struct GlassCase {
    const char* name;
    // A function instead of a value, so that a case can choose the source of damage or deliver
    // several hits in a row.
    std::function<void(GlassObjectController&)> hit;
    bool broken;
};

class GlassCases : public MaterialObjectsTest, public ::testing::WithParamInterface<GlassCase> {};

// Glass keeps no running damage here: a bullet or blast of 1 shatters it, a blade of 10000 does
// nothing, and an impulse must exceed 110, so 110 itself leaves it whole.
TEST_P(GlassCases, BreaksByItsRules) {
    auto* glass = Make<GlassObjectController>(ObjectID::Glass);
    ASSERT_NE(glass, nullptr);
    Platform::Ref<GameObject> ref = glass->gameObject();
    GetParam().hit(*glass);
    EXPECT_EQ(glass->IsBroken(), GetParam().broken);
    // The effect appears within the hit itself, before a frame has run. Counting exactly one also
    // catches a second shatter.
    EXPECT_EQ(CountLive("GlassBreakEffect"), GetParam().broken ? 1 : 0);
    Frames(1);
    // Gone accepts a destroyed, dying or merely inactive object, so the check does not depend on
    // how the glass is removed.
    EXPECT_EQ(Gone(ref.Get()), GetParam().broken);
}

INSTANTIATE_TEST_SUITE_P(
    Hits, GlassCases,
    ::testing::Values(
        GlassCase{"BladeOfAnySize", [](auto& g) { g.TakeDamage(10000, {}, SourceTakeDamage::Trigger); }, false},
        GlassCase{"OneBulletOfDamageOne", [](auto& g) { g.TakeDamage(1, {}, SourceTakeDamage::Bullet); }, true},
        GlassCase{"ASmallBlast", [](auto& g) { g.TakeDamage(1, {}, SourceTakeDamage::Explosion); }, true},
        GlassCase{"ImpulseOf110", [](auto& g) { g.OnImpact(110); }, false},
        GlassCase{"ImpulseAbove110", [](auto& g) { g.OnImpact(110.5f); }, true},
        GlassCase{"TwoBulletsOneShatter",
                  [](auto& g) {
                      // All three hits arrive within one frame, while the broken glass still
                      // exists.
                      g.TakeDamage(1, {}, SourceTakeDamage::Bullet);
                      g.TakeDamage(1, {}, SourceTakeDamage::Bullet);
                      g.OnImpact(500);
                  },
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Tree: health 200, break damage 150; leaves knocked off by blasts and bullets, counted with a
// seeded random.

struct TreeCase {
    const char* name;
    // Written to para1 as text; the last case lowers it to 120 so that a blast of 150, which is
    // not above the break damage, still uses up the health.
    const char* fullHealth;
    SourceTakeDamage source;
    float damage;
    // Equal bounds mean that no leaves are expected and no number is drawn. For a blast 3 and 8
    // give three to seven leaves, for a bullet 1 and 3 give one or two.
    int leavesMin, leavesMax;  // the random range of knocked-off leaves, [min, max)
    float health;
    bool broken;
};

class TreeCases : public MaterialObjectsTest, public ::testing::WithParamInterface<TreeCase> {};

// A blast above 150 breaks the tree outright and drops no leaves. At exactly 150 it is ordinary
// damage: 200 - 150 = 50, with leaves falling. With a full health of 120 the same blast drops its
// leaves first and then breaks the tree, as nothing is left.
TEST_P(TreeCases, DamageLeavesAndBreak) {
    const TreeCase& c = GetParam();
    SetParas(ObjectID::Tree, c.fullHealth, "", "150");
    auto* tree = Make<TreeController>(ObjectID::Tree);
    ASSERT_NE(tree, nullptr);
    Platform::Transform* leaves = tree->trContainLeaf.Get();
    // A blast can take up to seven leaves, so with eight or more at least one stays and the
    // boundary between hidden and shown is really tested.
    ASSERT_GE(leaves->childCount(), 8);
    constexpr uint64_t kSeed = 1234;
    int expected = 0;
    if (c.leavesMax > c.leavesMin) {
        // Draws the number the tree is going to draw. This works as long as the leaf count is the
        // first random number taken in TakeDamage; an earlier draw there would shift the sequence
        // and break the comparison.
        Platform::Random::Seed(kSeed);
        expected = Platform::Random::Range(c.leavesMin, c.leavesMax);
    }
    // Seeded again to rewind the sequence after the draw above, and to give cases without leaves
    // the same start.
    Platform::Random::Seed(kSeed);
    tree->TakeDamage(c.damage, {}, c.source);

    EXPECT_EQ(tree->IsBroken(), c.broken);
    EXPECT_EQ(CountLive("treeBreakParticle"), c.broken ? 1 : 0);
    if (!c.broken) {
        EXPECT_FLOAT_EQ(tree->Health(), c.health);
    }
    int hidden = 0;
    // Read before a frame runs, so the leaves of a tree that has just broken can still be
    // inspected.
    for (int i = 0; i < leaves->childCount(); ++i) {
        bool shown = leaves->GetChild(i)->gameObject()->activeSelf();
        if (!shown) ++hidden;
        EXPECT_EQ(shown, i >= expected) << "the first leaves in child order fall, leaf " << i;
    }
    EXPECT_EQ(hidden, expected);
    // One leaf effect is spawned per hidden leaf.
    EXPECT_EQ(CountLive("LeafBreakEffect"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Hits, TreeCases,
    ::testing::Values(TreeCase{"BlastAboveTheBreakDamageBreaksWithoutLeaves", "200", SourceTakeDamage::Explosion, 151,
                               0, 0, 0, true},
                      TreeCase{"BlastAtTheBreakDamage", "200", SourceTakeDamage::Explosion, 150, 3, 8, 50, false},
                      TreeCase{"SmallBlast", "200", SourceTakeDamage::Explosion, 20, 3, 8, 180, false},
                      TreeCase{"Bullet", "200", SourceTakeDamage::Bullet, 20, 1, 3, 180, false},
                      TreeCase{"Blade", "200", SourceTakeDamage::Trigger, 20, 0, 0, 180, false},
                      TreeCase{"BlastTakingTheLastHealthDropsLeavesThenBreaks", "120", SourceTakeDamage::Explosion, 150,
                               3, 8, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit is exclusive: 500 leaves the tree standing and 501 breaks it. The hits that follow
// reach the broken tree in the same frame and must add neither a second break effect nor leaves.
TEST_F(MaterialObjectsTest, TreeBreaksOnlyAboveImpulse500AndOnce) {
    SetParas(ObjectID::Tree, "200", "", "150");
    auto* tree = Make<TreeController>(ObjectID::Tree);
    tree->OnImpact(500);
    EXPECT_FALSE(tree->IsBroken());
    tree->OnImpact(501);
    tree->OnImpact(900);
    tree->TakeDamage(1000, {}, SourceTakeDamage::Explosion);
    EXPECT_TRUE(tree->IsBroken());
    EXPECT_EQ(CountLive("treeBreakParticle"), 1);
    EXPECT_EQ(CountLive("LeafBreakEffect"), 0);
}

// Two saws on one tree keep one loop of 22 every 0.2 s, and it stops when either leaves.
TEST_F(MaterialObjectsTest, TwoSawsKeepOneLoopThatStopsWhenEitherLeaves) {
    SetParas(ObjectID::Tree, "200", "", "150");
    auto* tree = Make<TreeController>(ObjectID::Tree);
    GameObject* a = GameObject::Create("sawA");
    GameObject* b = GameObject::Create("sawB");
    // The saws are bare objects that serve as the identity passed to SawTrigger and SawExit.
    tree->SawTrigger({}, a);
    Seconds(0.1f);
    tree->SawTrigger({}, b);
    Seconds(0.5f);  // ticks at 0.3 and 0.5 s after the second saw
    // A second loop running beside the first would add its own ticks and push the health below
    // 156.
    EXPECT_FLOAT_EQ(tree->Health(), 200 - 2 * 22);
    tree->SawExit(a);
    // The second saw has not left, yet a whole second takes nothing more.
    Seconds(1);
    EXPECT_FLOAT_EQ(tree->Health(), 200 - 2 * 22);
}

// ---------------------------------------------------------------------------------------------
// Wooden box: health 150, damage impulse 10, break impulse 60.

TEST_F(MaterialObjectsTest, BoxBurnsUntilFrozenAndFreezingAColdBoxDoesNothing) {
    // Here para2 is the damage impulse and para3 the break impulse, the reverse of the wall.
    SetParas(ObjectID::Wood, "150", "10", "60");
    auto* box = Make<WoodBoxController>(ObjectID::Wood);
    GameObject* fire = box->fireParticle.Get();
    ASSERT_NE(fire, nullptr);
    EXPECT_FALSE(fire->activeSelf());

    box->Freeze();  // not burning: nothing
    EXPECT_FALSE(box->IsFiring());
    EXPECT_FLOAT_EQ(box->Health(), 150);

    box->StartBurn();
    box->StartBurn();  // already burning: the loop is not restarted
    EXPECT_TRUE(box->IsFiring());
    EXPECT_TRUE(fire->activeSelf());
    // Ticks of 8 fall every 0.2 s, the fifth at about 1.0 s, and the extra 0.05 s keeps frame
    // rounding from losing it: 150 - 40 = 110. Starting the fire takes nothing by itself.
    Seconds(1.05f);
    EXPECT_FLOAT_EQ(box->Health(), 150 - 5 * 8);

    box->Freeze();
    EXPECT_FALSE(box->IsFiring());
    EXPECT_FALSE(fire->activeSelf());
    // A second without loss shows that freezing ended the loop and did not just hide the flame.
    Seconds(1);
    EXPECT_FLOAT_EQ(box->Health(), 110);

    // Fire can be lit again after a freeze, and StopBurn puts it out as well.
    box->StartBurn();
    box->StopBurn();
    EXPECT_FALSE(box->IsFiring());
}

// The touching object is handed to OnImpact directly, so no physics contact is needed; the three
// objects stand 10 units apart to keep them from meeting by themselves.
TEST_F(MaterialObjectsTest, BoxCatchesFireFromABurningToucherAndBreaksIntoItsPieces) {
    SetParas(ObjectID::Wood, "150", "10", "60");
    SetParas(ObjectID::Tree, "200", "", "150");
    auto* box = Make<WoodBoxController>(ObjectID::Wood, {0, 40});
    auto* torch = Make<TreeController>(ObjectID::Tree, {10, 40});
    auto* cold = Make<TreeController>(ObjectID::Tree, {20, 40});
    EXPECT_TRUE(box->IsCanPierce());

    // An impulse of 5 is below the damage impulse of 10, and the tree is not burning, so neither
    // health nor fire changes.
    box->OnImpact(5, cold);
    EXPECT_FALSE(box->IsFiring());
    EXPECT_FLOAT_EQ(box->Health(), 150);
    torch->StartBurn();
    // The box loses the impulse itself, not three times as much as the wall does: 150 - 30 = 120.
    // The fire it catches has not ticked yet because no frame has run.
    box->OnImpact(30, torch);
    EXPECT_TRUE(box->IsFiring());
    EXPECT_FLOAT_EQ(box->Health(), 120);

    const int pieces = box->trContainBreak->childCount();
    Platform::Ref<GameObject> ref = box->gameObject();
    // Just above the break impulse of 60, so the box breaks although 120 - 61 would leave health.
    box->OnImpact(61, torch);
    EXPECT_TRUE(box->isBreaked);
    EXPECT_EQ(RegisteredWithoutId(), pieces);
    // The broken box exists until the frame runs, so its colliders are switched off at once and
    // cannot push the pieces freed in the same place.
    for (auto* c : box->gameObject()->GetComponents<Platform::Collider2D>()) EXPECT_FALSE(c->enabled());
    box->OnImpact(100, torch);
    box->TakeDamage(1000, {}, SourceTakeDamage::Explosion);
    EXPECT_EQ(RegisteredWithoutId(), pieces) << "a broken box breaks once";
    Frames(1);
    EXPECT_FALSE(ref);
}

// While the time scale is 0 neither fire nor saws take anything.
TEST_F(MaterialObjectsTest, NoBurnOrSawDamageWhileTimeStands) {
    SetParas(ObjectID::Wood, "150", "10", "60");
    SetParas(ObjectID::Tree, "200", "", "150");
    auto* box = Make<WoodBoxController>(ObjectID::Wood);
    auto* tree = Make<TreeController>(ObjectID::Tree, {10, 40});
    GameObject* saw = GameObject::Create("saw");
    // Set before the loops start, so that their very first wait already falls into stopped time.
    VexaFramework::UltilsFuntion::ChangeTimeScale(0);
    box->StartBurn();
    tree->SawTrigger({}, saw);
    // The frames still run, but the loops wait in scaled time, which does not advance.
    Seconds(2);
    EXPECT_FLOAT_EQ(box->Health(), 150);
    EXPECT_FLOAT_EQ(tree->Health(), 200);
    VexaFramework::UltilsFuntion::ChangeTimeScale(1);
    // The loops were held, not cancelled: a quarter of a second contains one tick of each, 150 - 8
    // = 142 and 200 - 22 = 178.
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(box->Health(), 142);
    EXPECT_FLOAT_EQ(tree->Health(), 178);
}

// A machine part loses the damage it takes; the excavator's part drops out at no health left,
// and later hits keep calling its break.
TEST_F(MaterialObjectsTest, PartsOfAMachine) {
    auto* g = GameObject::Create("bucket");
    // Inactive while the part is added, so that enabling, which fills the health from maxHealth,
    // happens after maxHealth has been set to 50.
    g->SetActive(false);
    auto* part = g->AddComponent<PartExcavatorController>();
    part->maxHealth = 50;
    g->SetActive(true);
    EXPECT_FLOAT_EQ(part->Health(), 50);
    part->TakeDamage(20, {}, SourceTakeDamage::Bullet);
    EXPECT_FLOAT_EQ(part->Health(), 30);
    EXPECT_TRUE(g->activeSelf());
    // Takes exactly the remaining 30; reaching zero is enough to switch the part off.
    part->TakeDamage(30, {}, SourceTakeDamage::Trigger);
    EXPECT_FALSE(g->activeSelf());
    // Writes a negative health to a part that has already dropped out; it stays inactive.
    part->SetHealth(-5);
    EXPECT_FALSE(g->activeSelf());
    // Enabling resets the health to maxHealth, so neither the -5 nor the earlier damage survives.
    g->SetActive(true);
    EXPECT_FLOAT_EQ(part->Health(), 50) << "enabled again with full health";
}

}  // namespace
