#include <gtest/gtest.h>

#include <vector>

#include "platform/assets/Instantiator.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"
#include "tests/weapons/WeaponsFixture.h"
#include "weapons/BaseBulletController.h"
#include "weapons/BaseGunSeparateController.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Time;

namespace {

class GunSeparateTest : public Testing::WeaponsFixture {
protected:
    /// A body part high in the sky, on a human layer, without gravity.
    GameObject* Carrier(bool withBody = true) {
        auto* g = GameObject::Create("Carrier");
        g->SetActive(false);
        g->SetLayer(Platform::Layers::NameToLayer("Human4"));
        g->transform()->SetPosition({0, 40, 0});
        if (withBody) {
            auto* body = g->AddComponent<Platform::Rigidbody2D>();
            body->SetGravityScale(0);
            g->AddComponent<Platform::BoxCollider2D>()->SetSize({0.2f, 0.2f});
        }
        g->SetActive(true);
        return g;
    }
    /// The test template's gun on the carrier, as a character template carries one.
    BaseGunSeparateController* Gun(GameObject* carrier) {
        GameObject* g = Platform::Instantiator::Instantiate("Weapons/GunSeparateTest", carrier);
        return g ? g->GetComponent<BaseGunSeparateController>() : nullptr;
    }
    BaseBulletController* LastBullet(BaseGunSeparateController* gun) {
        GameObject* g = gun->bulletSpawnTemp.Get();
        return g ? g->GetComponent<BaseBulletController>() : nullptr;
    }
};

// The gate measures game time strictly; a shot or a hold asked for in a pause is dropped, not
// fired at the resume. The bullet takes the owner's row damage of the moment of the shot and
// passes through the carrier's layer.
TEST_F(GunSeparateTest, GatePauseAndDamage) {
    GameObject* carrier = Carrier();
    auto* gun = Gun(carrier);
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(gun->bulletPrefab, nullptr);
    EXPECT_NE(gun->shellsCasePrefab, nullptr);
    EXPECT_EQ(gun->mRigidbody2D.Get(), carrier->GetComponent<Platform::Rigidbody2D>());

    gun->Active();
    ASSERT_EQ(gun->shotsFired(), 1);
    auto* bullet = LastBullet(gun);
    ASSERT_NE(bullet, nullptr);
    EXPECT_FLOAT_EQ(bullet->flightDamage(), 10) << "Red's row";
    EXPECT_EQ(bullet->flightExcludeLayer(), carrier->layer());
    EXPECT_EQ(bullet->gameObject()->layer(), gun->gameObject()->layer());
    gun->Active();
    EXPECT_EQ(gun->shotsFired(), 1) << "within the delay";
    gun->lastTimeAttack = Time::time() - gun->delaySpawnBullet;
    gun->Active();
    EXPECT_EQ(gun->shotsFired(), 1) << "exactly one delay later";

    game().gameDataMgr->dictDataWeapons.at(ObjectID::Red).damage = 33;
    Seconds(0.5f);
    Pause();
    gun->Active();
    gun->HoldActive();
    EXPECT_EQ(gun->shotsFired(), 1) << "nothing while paused";
    Resume();
    Seconds(1.0f);
    EXPECT_EQ(gun->shotsFired(), 1) << "nor after the resume";

    gun->Active();
    ASSERT_EQ(gun->shotsFired(), 2);
    EXPECT_FLOAT_EQ(LastBullet(gun)->flightDamage(), 33) << "the row is read at every shot";
    EXPECT_EQ(errors(), 0u);
}

// Two guns of one carrier with the same delay, started together on a seeded draw, fire their
// first shots on the same frame and then drift apart, each a period of the delay plus its own
// extra wait in [0, 0.3). Stopping, or the app going to the background, ends a loop.
TEST_F(GunSeparateTest, TwoGunsDriftApart) {
    GameObject* carrier = Carrier();
    auto* a = Gun(carrier);
    auto* b = Gun(carrier);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    Platform::Random::Seed(39);
    a->HoldActive();
    b->HoldActive();
    for (auto* g : {a, b}) {
        EXPECT_GE(g->holdExtraWait(), 0.0f);
        EXPECT_LT(g->holdExtraWait(), 0.3f);
    }
    EXPECT_NE(a->holdExtraWait(), b->holdExtraWait());

    std::vector<float> shotsA, shotsB;
    int seenA = 0, seenB = 0;
    for (int frame = 0; frame < 180; ++frame) {
        if (a->shotsFired() != seenA) shotsA.push_back(a->lastTimeAttack), seenA = a->shotsFired();
        if (b->shotsFired() != seenB) shotsB.push_back(b->lastTimeAttack), seenB = b->shotsFired();
        Frames(1);
    }
    ASSERT_GE(shotsA.size(), 5u);
    ASSERT_GE(shotsB.size(), 5u);
    EXPECT_FLOAT_EQ(shotsA[0], shotsB[0]) << "started together";
    for (auto [gun, shots] : {std::pair{a, &shotsA}, std::pair{b, &shotsB}}) {
        float period = (shots->back() - shots->front()) / static_cast<float>(shots->size() - 1);
        EXPECT_NEAR(period, gun->delaySpawnBullet + gun->holdExtraWait(), 1.0f / 60);
    }
    EXPECT_NE(shotsA.back(), shotsB.back()) << "apart after three seconds";

    a->StopHoldActive();
    b->OnApplicationPause(true);
    int firedA = a->shotsFired(), firedB = b->shotsFired();
    Seconds(1.0f);
    EXPECT_EQ(a->shotsFired(), firedA);
    EXPECT_EQ(b->shotsFired(), firedB);
}

// A carrier facing left (mirrored by its scale) fires to the left, and the flash turns half a
// turn about y with it; facing right again restores both.
TEST_F(GunSeparateTest, FacingLeftFiresLeft) {
    GameObject* carrier = Carrier();
    auto* gun = Gun(carrier);
    ASSERT_NE(gun, nullptr);
    auto* muzzle = gun->particleMuzzle.Get();
    ASSERT_NE(muzzle, nullptr);
    Platform::Vector3 def = gun->defEulerMuzzle;

    struct Case {
        float scaleX;
        float dirX;
        float muzzleY;
    };
    for (Case c : {Case{-1, -1, def.y + 180}, Case{1, 1, def.y}}) {
        carrier->transform()->SetLocalScale({c.scaleX, 1, 1});
        gun->UpdateMuzzleFlashRotation();
        EXPECT_FLOAT_EQ(muzzle->transform()->localEulerAngles().y, c.muzzleY) << c.scaleX;
        EXPECT_FLOAT_EQ(muzzle->transform()->localEulerAngles().x, def.x);
        gun->lastTimeAttack = -1e6f;
        gun->Active();
        auto* bullet = LastBullet(gun);
        ASSERT_NE(bullet, nullptr);
        EXPECT_NEAR(bullet->transform()->right().x, c.dirX, 0.01f) << c.scaleX;
        EXPECT_NEAR(bullet->transform()->position().x, 0.3f * c.scaleX, 0.01f) << "from the spawn point";
    }
}

// The recoil pushes the carrier's body back along the barrel; a gun without a recoil body (a
// carrier without one, or a template that puts it on none) fires all the same.
TEST_F(GunSeparateTest, RecoilOnlyWithABody) {
    GameObject* carrier = Carrier();
    auto* gun = Gun(carrier);
    ASSERT_NE(gun, nullptr);
    auto* body = carrier->GetComponent<Platform::Rigidbody2D>();
    gun->Active();
    Frames(2);  // a frame of 1/60 s may run no physics step
    EXPECT_LT(body->velocity().x, -0.01f);

    GameObject* bare = Carrier(false);
    auto* loose = Gun(bare);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->mRigidbody2D.Get(), nullptr);
    loose->Active();
    EXPECT_EQ(loose->shotsFired(), 1);

    GameObject* still = Carrier();
    auto* quiet = Gun(still);
    ASSERT_NE(quiet, nullptr);
    quiet->mRigidbody2D = nullptr;  // as "recoilOnCarrier": false leaves it
    quiet->Active();
    Frames(2);
    EXPECT_EQ(quiet->shotsFired(), 1);
    EXPECT_FLOAT_EQ(still->GetComponent<Platform::Rigidbody2D>()->velocity().x, 0);
    EXPECT_EQ(errors(), 0u);
}

}  // namespace
