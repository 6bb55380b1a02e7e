#include <gtest/gtest.h>

#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/PrefabsMgr.h"
#include "framework/SimplePool.h"
#include "humans/BloodSplashController.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/humans/HumanFixture.h"

using namespace Platform;
using namespace Tumbleworks;
using VexaFramework::SimplePool;

namespace {

class BloodSplashControllerTest : public Testing::HumanFixture {
protected:
    GameObject* Spawn() { return SimplePool::Spawn(splash, {1, 2, 0}, 30); }
    void SetUp() override {
        HumanFixture::SetUp();
        splash = game->prefabMgr->GetPrefab(PrefabName::BloodSplash1);
        ASSERT_TRUE(splash);
    }
    std::shared_ptr<const Template> splash;
};

// A decal fades from its template colour to clear over 8 to 18 s of game time and goes back to
// its pool; used again, it starts from the template colour, not from the clear it ended at.
TEST_F(BloodSplashControllerTest, FadesBackToThePoolAndIsSeenOnItsSecondUse) {
    for (int round = 0; round < 3; ++round) {
        Random::Seed(100 + round);
        GameObject* g = Spawn();
        ASSERT_NE(g, nullptr);
        auto* r = g->GetComponent<SpriteRenderer>();
        ASSERT_NE(g->GetComponent<BloodSplashController>(), nullptr);
        EXPECT_EQ(r->color, Color::White()) << "round " << round;
        Seconds(7.9f);
        EXPECT_TRUE(g->activeSelf()) << "round " << round;
        EXPECT_LT(r->color.a, 1);
        EXPECT_GT(r->color.a, 0);
        Seconds(10.2f);
        EXPECT_FALSE(g->activeSelf()) << "round " << round;
    }
}

// A game reset sends every visible decal back at once; one already back ignores later resets.
TEST_F(BloodSplashControllerTest, AResetReturnsEveryDecal) {
    Ref<GameObject> a = Spawn(), b = Spawn();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.Get(), b.Get());
    game->gameEvents->onResetGame.Invoke();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(game->gameEvents->onResetGame.Count(), 0);
    size_t warned = warnings() + errors();
    game->gameEvents->onResetGame.Invoke();
    EXPECT_EQ(warnings() + errors(), warned);
    GameObject* again = Spawn();
    EXPECT_TRUE(again == a.Get() || again == b.Get()) << "taken from the pool";
    EXPECT_EQ(again->GetComponent<SpriteRenderer>()->color, Color::White());
}

}  // namespace
