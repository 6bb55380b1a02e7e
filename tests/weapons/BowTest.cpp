#include <gtest/gtest.h>

#include <string>

#include "framework/LayermaskConfig.h"
#include "platform/assets/Instantiator.h"
#include "platform/core/Layers.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/weapons/WeaponsFixture.h"
#include "weapons/ArrowController.h"
#include "weapons/BowController.h"
#include "weapons/CrossbowController.h"
#include "weapons/FlameThrower.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Layers;
using Platform::Rigidbody2D;

namespace {

class BowTest : public Testing::WeaponsFixture {
protected:
    /// The plain bow of the test template, hanging still in the sky.
    BowController* Bow() {
        GameObject* g = Platform::Instantiator::Instantiate("Weapons/BowTest", {0, 40, 0}, 0);
        if (!g) return nullptr;
        g->GetComponent<Rigidbody2D>()->SetBodyType(Platform::RigidbodyType2D::Kinematic);
        return g->GetComponent<BowController>();
    }
    CrossbowController* Crossbow() { return Gun<CrossbowController>(ObjectID::Crossbow); }
    static Rigidbody2D* ArrowBody(BowController* bow) {
        GameObject* a = bow->lastArrow.Get();
        return a ? a->GetComponent<Rigidbody2D>() : nullptr;
    }
};

// However a bow comes to face left (flipped from the menu, picked up facing left, turned by its
// holder) its arrow flies left with a negative scale and the spawn point keeps its authored
// angle; facing right it flies right. Active draws, and the release shoots.
TEST_F(BowTest, FacingLeftShootsLeft) {
    enum class Turn { None, MenuFlip, PickedUpLeft, HolderTurns };
    struct Case {
        const char* name;
        bool crossbow;
        Turn turn;
        float dir;
    };
    const Case cases[] = {{"bow right", false, Turn::None, 1},
                          {"bow flipped", false, Turn::MenuFlip, -1},
                          {"crossbow right", true, Turn::None, 1},
                          {"crossbow flipped", true, Turn::MenuFlip, -1},
                          {"picked up left", true, Turn::PickedUpLeft, -1},
                          {"holder turns", true, Turn::HolderTurns, -1}};
    int human = Layers::NameToLayer("TeamRed");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BowController* bow = c.crossbow ? Crossbow() : Bow();
        ASSERT_NE(bow, nullptr);
        ASSERT_NE(bow->trPointSpawn.Get(), nullptr);
        float authored = bow->trPointSpawn->localRotationZ();
        switch (c.turn) {
            case Turn::None:
                break;
            case Turn::MenuFlip:
                bow->Flip();
                break;
            case Turn::PickedUpLeft:
                bow->HumanPickup(human, nullptr);
                bow->ForceSetScale(false, true);
                break;
            case Turn::HolderTurns:
                bow->HumanPickup(human, nullptr);
                bow->ForceSetScale(true, true);
                bow->ForceSetScale(false, true);
                break;
        }
        EXPECT_FLOAT_EQ(bow->trPointSpawn->localRotationZ(), authored);
        bow->SpawnArrow();
        Rigidbody2D* arrow = ArrowBody(bow);
        ASSERT_NE(arrow, nullptr);
        EXPECT_GT(arrow->velocity().x * c.dir, 5) << arrow->velocity().x;
        EXPECT_NEAR(arrow->velocity().y, 0, 0.5f);
        EXPECT_GT(arrow->transform()->localScale().x * c.dir, 0);
        Frames(6);
        EXPECT_GT((arrow->position().x - bow->transform()->position().x) * c.dir, 0.5f) << "away from the bow";
    }

    BowController* bow = Bow();
    ASSERT_NE(bow, nullptr);
    bow->Active();
    EXPECT_EQ(bow->arrowsShot(), 0) << "not before the release";
    Seconds(0.5f);
    EXPECT_EQ(bow->arrowsShot(), 1);
    EXPECT_EQ(errors(), 0u);
}

// A crossbow held on a team layer shoots its arrows on that layer; a bow lying on an ordinary
// layer leaves them on its own. Nothing is drawn or shot while paused.
TEST_F(BowTest, ArrowLayersAndPause) {
    int team = Layers::NameToLayer("TeamGreen");
    CrossbowController* held = Crossbow();
    ASSERT_NE(held, nullptr);
    held->HumanPickup(team, nullptr);
    held->SpawnArrow();
    ASSERT_NE(held->lastArrow.Get(), nullptr);
    EXPECT_EQ(held->lastArrow->layer(), team);
    EXPECT_FALSE(VexaFramework::LayermaskConfig::layerTeamHuman.empty());

    BowController* bow = Bow();
    ASSERT_NE(bow, nullptr);
    bow->SpawnArrow();
    ASSERT_NE(bow->lastArrow.Get(), nullptr);
    EXPECT_EQ(bow->lastArrow->layer(), bow->gameObject()->layer());
    for (auto* child : bow->lastArrow->GetComponentsInChildren<Platform::Transform>(true))
        EXPECT_EQ(child->gameObject()->layer(), bow->gameObject()->layer());

    Pause();
    bow->Active();
    bow->SpawnArrow();
    Seconds(0.5f);
    Resume();
    Seconds(0.5f);
    EXPECT_EQ(bow->arrowsShot(), 1);
}

// Held fire for 5 s shoots at 2 s and 4 s; let go before 2 s, none; a second press while the
// loop runs adds no loop; after a stop the next press starts again.
TEST_F(BowTest, CrossbowHoldLoop) {
    CrossbowController* crossbow = Crossbow();
    ASSERT_NE(crossbow, nullptr);
    crossbow->HoldActive();
    Seconds(1.9f);
    crossbow->StopHoldActive();
    Seconds(2.0f);
    EXPECT_EQ(crossbow->arrowsShot(), 0) << "let go before 2 s";

    crossbow->HoldActive();
    Seconds(1.0f);
    crossbow->HoldActive();
    Seconds(1.5f);  // 2.5 s: the first draw's release is past
    EXPECT_EQ(crossbow->arrowsShot(), 1);
    Seconds(2.5f);  // 5 s
    EXPECT_EQ(crossbow->arrowsShot(), 2) << "at 2 and 4 s, one loop only";
    crossbow->StopHoldActive();
    Seconds(3.0f);
    EXPECT_EQ(crossbow->arrowsShot(), 2);
}

// The highlight is the orange tint whatever colour is asked, and white again when hidden.
TEST_F(BowTest, HighlightIsOrange) {
    BowController* bow = Bow();
    ASSERT_NE(bow, nullptr);
    ASSERT_NE(bow->mainSprite.Get(), nullptr);
    EXPECT_EQ(bow->goHighlight.Get(), nullptr);
    for (Platform::Color asked : {Platform::Color{0, 1, 0, 1}, Platform::Color{1, 1, 1, 0.5f}}) {
        bow->ShowHighLight(asked);
        EXPECT_EQ(bow->mainSprite->color, (Platform::Color{1, 86.0f / 255.0f, 0, 1}));
        bow->HideHighLight();
        EXPECT_EQ(bow->mainSprite->color, (Platform::Color{1, 1, 1, 1}));
    }
}

// The flame is off when the thrower is enabled, on with Active and off with Deactive, in a pause
// too; each pick-up spares only its own holder.
TEST_F(BowTest, FlameThrowerSwitchesAndSparesItsHolder) {
    auto* thrower = Gun<FlameThrower>(ObjectID::Flamethrowers);
    ASSERT_NE(thrower, nullptr);
    GameObject* flame = thrower->fireParticle.Get();
    ASSERT_NE(flame, nullptr);
    EXPECT_FALSE(flame->activeSelf());
    Pause();
    thrower->Active();
    EXPECT_TRUE(flame->activeSelf());
    EXPECT_TRUE(thrower->dictStatusActions.Get(ActionObjectType::Active));
    Resume();
    thrower->Deactive();
    EXPECT_FALSE(flame->activeSelf());
    EXPECT_FALSE(thrower->dictStatusActions.Get(ActionObjectType::Active));

    int a = Layers::NameToLayer("Human2"), b = Layers::NameToLayer("Human5");
    auto* ps = flame->GetComponent<Platform::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    thrower->HumanPickup(a, nullptr);
    EXPECT_EQ(ps->collidesWith & (1u << a), 0u);
    thrower->HumanDrop();
    thrower->HumanPickup(b, nullptr);
    EXPECT_EQ(ps->collidesWith & (1u << b), 0u) << "spares the last holder";
    EXPECT_NE(ps->collidesWith & (1u << a), 0u) << "and only the last";
    EXPECT_NE(ps->collidesWith & (1u << static_cast<unsigned>(Layers::NameToLayer("BodyPart"))), 0u);
}

}  // namespace
