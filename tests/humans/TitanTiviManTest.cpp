#include <gtest/gtest.h>

#include <algorithm>

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/TransformExtension.h"
#include "humans/HumanController.h"
#include "humans/TitanTiviManController.h"
#include "platform/assets/Instantiator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/ILiveObject.h"
#include "tests/humans/HumanFixture.h"

using namespace Platform;
using namespace Tumbleworks;

namespace {

/// A living thing that counts how often it is told it lost control.
class LiveProbe : public Behaviour, public ILiveObject {
public:
    int lost = 0;
    bool IsDied() override { return false; }
    TeamLivingType GetTeamType() override { return TeamLivingType::None; }
    void EndDrag() override {}
    void SetInitLayer(int) override {}
    Vector3 GetRandomPosBody() override { return {}; }
    void LostControll(float) override { ++lost; }
    void Dead() override {}
};

class TitanTiviManTest : public Testing::HumanFixture {
protected:
    void TearDown() override {
        Time::SetTimeScale(1);
        HumanFixture::TearDown();
    }
    TitanTiviManController* Titan() {
        const std::string path = game->gameDataMgr->GetDataItem(ObjectID::TitanTiviMan).prefabPath;
        GameObject* g = Instantiator::Instantiate(path, Vector3{0, 0, 0}, 0);
        g->transform()->SetPosition({-5, 1.62f * g->transform()->localScale().y, 0});
        auto* titan = g->GetComponent<TitanTiviManController>();
        titan->SetInitLayer(10);
        titan->EndDrag();
        Step(1);
        return titan;
    }
    /// A world point of the light's own frame (its cone runs along +x from 0 to 2.2).
    static Vector2 InLight(TitanTiviManController* titan, Vector2 local) {
        Vector3 p = titan->colliderLight->transform()->TransformPoint({local.x, local.y, 0});
        return {p.x, p.y};
    }
    /// A living thing's root at `root`, its collider on its own object or on a child at `collider`.
    LiveProbe* Live(Vector2 root, bool onChild = false, Vector2 collider = {}) {
        GameObject* g = GameObject::Create("live");
        g->SetLayer(11);
        g->transform()->SetPosition({root.x, root.y, 0});
        g->AddComponent<Rigidbody2D>()->SetGravityScale(0);
        GameObject* holder = g;
        if (onChild) {
            holder = GameObject::Create("limb", g);
            holder->transform()->SetPosition({collider.x, collider.y, 0});
        }
        holder->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
        return g->AddComponent<LiveProbe>();
    }
};

// A flash catches what has ILiveObject on the collider's own object: not the titan's own head,
// not a thing whose limb alone is in the light; the light is on for 0.1 s of game time.
TEST_F(TitanTiviManTest, AFlashCatchesLivingRootsButNotItsOwnHead) {
    TitanTiviManController* titan = Titan();
    ASSERT_TRUE(titan && titan->colliderLight);
    EXPECT_FALSE(titan->colliderLight->enabled());
    LiveProbe* caught = Live(InLight(titan, {1.5f, -0.2f}));
    LiveProbe* limbOnly = Live(InLight(titan, {1.5f, 3}), true, InLight(titan, {1.2f, -0.2f}));
    LiveProbe* outside = Live(InLight(titan, {1.5f, 3}));
    titan->LightTiviAttack();
    // The light starts on the screen, inside its own head's collider.
    Collider2D* ownHead = titan->gameObject()->GetComponent<Collider2D>();
    EXPECT_NE(std::find(titan->hitresults.begin(), titan->hitresults.end(), ownHead), titan->hitresults.end());
    EXPECT_EQ(caught->lost, 1);
    EXPECT_EQ(limbOnly->lost, 0);
    EXPECT_EQ(outside->lost, 0);
    EXPECT_FALSE(titan->isLostControll);
    EXPECT_TRUE(titan->colliderLight->enabled());
    Step(6);
    EXPECT_FALSE(titan->colliderLight->enabled());
}

// Off 0.1 s after a flash and on again at once: the next flash comes 0.4 s later, then every
// 0.5 s; a start while paused starts nothing.
TEST_F(TitanTiviManTest, TheFirstFlashWaitsOutTheRestOfTheCooldown) {
    TitanTiviManController* titan = Titan();
    titan->AutoAttack(true);
    EXPECT_EQ(titan->flashes(), 1);  // ready at once after enabling
    Step(5);                         // 0.1 s
    titan->AutoAttack(false);
    titan->AutoAttack(true);
    EXPECT_EQ(titan->flashes(), 1);
    Step(19);  // 0.38 s
    EXPECT_EQ(titan->flashes(), 1);
    Step(2);  // 0.42 s
    EXPECT_EQ(titan->flashes(), 2);
    Step(25);
    EXPECT_EQ(titan->flashes(), 3);
    titan->AutoAttack(false);
    game->generalVariables->isPauseGame = true;
    titan->AutoAttack(true);
    Step(50);
    EXPECT_EQ(titan->flashes(), 3);
    game->generalVariables->isPauseGame = false;
}

// In slow motion the flashes keep the real-time rate while the victim's death waits for 5 s of
// game time.
TEST_F(TitanTiviManTest, SlowMotionSlowsTheDeathsNotTheFlashes) {
    TitanTiviManController* titan = Titan();
    Vector2 head = InLight(titan, {1.5f, -0.3f});
    HumanController* victim = MakeHuman(Options{}.At({head.x, head.y - 1.62f}).Layer(11));
    ASSERT_TRUE(victim);
    Time::SetTimeScale(0.25f);
    titan->AutoAttack(true);
    EXPECT_TRUE(victim->isLostControll);
    Step(100);  // 2 s of real time, 0.5 s of game time
    EXPECT_GE(titan->flashes(), 4);
    EXPECT_LE(titan->flashes(), 5);
    EXPECT_FALSE(victim->isDied);
    Time::SetTimeScale(1);
    Step(215);  // 4.8 s of game time in all
    EXPECT_FALSE(victim->isDied);
    Step(10);
    EXPECT_TRUE(victim->isDied);
}

}  // namespace
