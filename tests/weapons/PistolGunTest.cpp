#include <gtest/gtest.h>

#include <cmath>

#include "framework/TransformExtension.h"
#include "framework/UltilsFuntion.h"
#include "platform/core/Layers.h"
#include "platform/render/ParticleSystem.h"
#include "tests/weapons/WeaponsFixture.h"
#include "weapons/BaseBulletController.h"
#include "weapons/PistolGunController.h"
#include "weapons/PistolGunVariant.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Time;
using Platform::Vector2;

namespace {

class PistolGunTest : public Testing::WeaponsFixture {
protected:
    /// A bare gun of class T built by hand (for the variants that have no item).
    template <class T>
    T* BareGun(bool spawnShells) {
        auto* g = GameObject::Create("BareGun");
        g->SetActive(false);
        g->transform()->SetPosition({0, 40, 0});
        g->AddComponent<Platform::Rigidbody2D>()->SetBodyType(Platform::RigidbodyType2D::Kinematic);
        GameObject::Create("pointSpawnBullet", g)->transform()->SetLocalPosition({0.5f, 0, 0});
        auto* gun = g->AddComponent<T>();
        gun->objectID = ObjectID::Pistol;
        gun->isSpawnShellBullet = spawnShells;
        g->SetActive(true);
        return gun;
    }

    BaseBulletController* LastBullet(PistolGunController* gun) {
        GameObject* g = gun->bulletSpawnTemp.Get();
        return g ? g->GetComponent<BaseBulletController>() : nullptr;
    }
};

// The gate: the first shot goes at once; exactly one delay later is refused, just after fires.
// A shot asked for in the pause fires once at the resume if the delay had passed, and a
// Deactive in the pause cancels it.
TEST_F(PistolGunTest, GateAndPause) {
    auto* gun = Gun<PistolGunController>(ObjectID::Pistol);
    ASSERT_NE(gun, nullptr);
    EXPECT_FLOAT_EQ(gun->delaySpawnBullet, 0.25f);
    gun->Active();
    EXPECT_EQ(gun->shotsFired(), 1);
    gun->Active();
    EXPECT_EQ(gun->shotsFired(), 1) << "within the delay";

    gun->lastTimeAttack = Time::time() - gun->delaySpawnBullet;
    gun->Active();
    EXPECT_EQ(gun->shotsFired(), 1) << "exactly one delay later";
    gun->lastTimeAttack = Time::time() - gun->delaySpawnBullet - 0.001f;
    gun->Active();
    EXPECT_EQ(gun->shotsFired(), 2) << "just after";

    Seconds(0.5f);
    Pause();
    gun->Active();
    EXPECT_EQ(gun->shotsFired(), 2) << "nothing while paused";
    EXPECT_TRUE(gun->dictStatusActions.Get(ActionObjectType::Active));
    Resume();
    EXPECT_EQ(gun->shotsFired(), 3) << "once at the resume";
    EXPECT_FALSE(gun->dictStatusActions.Get(ActionObjectType::Active));

    Pause();
    gun->Active();  // the delay has not passed: the resume refuses it and clears the mark
    Resume();
    EXPECT_EQ(gun->shotsFired(), 3);
    EXPECT_FALSE(gun->dictStatusActions.Get(ActionObjectType::Active));

    Seconds(0.5f);
    Pause();
    gun->Active();
    gun->Deactive();
    Resume();
    EXPECT_EQ(gun->shotsFired(), 3) << "cancelled in the pause";
    EXPECT_EQ(errors(), 0u);
}

// The hold loop started half a delay after a shot fires its first shot once the delay has
// passed, then once a delay; on real time, so at time scale 0.2 about every fifth call fires.
TEST_F(PistolGunTest, HoldLoopOnRealTime) {
    auto* gun = Gun<PistolGunController>(ObjectID::Pistol);
    ASSERT_NE(gun, nullptr);
    gun->delaySpawnBullet = 0.2f;
    gun->Active();
    Seconds(0.1f);
    gun->HoldActive();
    Seconds(0.05f);
    EXPECT_EQ(gun->shotsFired(), 1);
    Seconds(0.1f);  // 0.25 s since the shot
    EXPECT_EQ(gun->shotsFired(), 2);
    Seconds(1.0f);
    EXPECT_NEAR(gun->shotsFired(), 7, 1);
    gun->StopHoldActive();
    Seconds(1.0f);
    int stopped = gun->shotsFired();
    EXPECT_NEAR(stopped, 7, 1);

    VexaFramework::UltilsFuntion::ChangeTimeScale(0.2f);
    gun->HoldActive();
    Seconds(4.0f);  // 20 calls
    EXPECT_NEAR(gun->shotsFired() - stopped, 4, 1);
    gun->OnApplicationPause(true);  // the app went to the background
    int background = gun->shotsFired();
    Seconds(2.0f);
    EXPECT_EQ(gun->shotsFired(), background);
    VexaFramework::UltilsFuntion::ChangeTimeScale(1);

    Pause();
    gun->HoldActive();
    Resume();
    Seconds(1.0f);
    EXPECT_EQ(gun->shotsFired(), background) << "a hold asked for in the pause starts nothing";
}

// Recoil is twice para2 against the spawn point's right axis; flipping twice restores the
// spawn angle and the muzzle, once fires the other way with the flash turned that way.
TEST_F(PistolGunTest, RecoilAndFlip) {
    SetParas(ObjectID::Pistol, "0.25", "3", "");
    auto* gun = Make<PistolGunController>(ObjectID::Pistol);
    ASSERT_NE(gun, nullptr);
    EXPECT_FLOAT_EQ(gun->forceBack, 6);
    auto* body = gun->mRigidbody2D.Get();
    body->SetGravityScale(0);
    gun->Active();
    Frames(2);  // a frame of 1/60 s may run no physics step
    // One step of 0.02 s of a 6 N push on the gun's mass.
    EXPECT_NEAR(body->velocity().x, -6 / body->mass() * 0.02f, 0.02f);

    auto* point = gun->trPointSpawnBullet.Get();
    auto* muzzle = gun->particleMuzzle.Get();
    ASSERT_NE(muzzle, nullptr);
    float angle = point->localRotationZ();
    gun->Flip();
    EXPECT_FLOAT_EQ(point->localRotationZ(), angle + 180);
    EXPECT_FLOAT_EQ(muzzle->transform()->localScale().x, -1);
    gun->lastTimeAttack = -1e6f;
    muzzle->Clear();  // the first shot's flash
    gun->Active();
    auto* bullet = LastBullet(gun);
    ASSERT_NE(bullet, nullptr);
    EXPECT_LT(bullet->transform()->right().x, -0.99f);
    Frames(1);
    ASSERT_GT(muzzle->particleCount(), 0) << "the flash plays";
    for (const auto& p : muzzle->particles()) EXPECT_LT(p.velocity.x, 0) << "the flash sprays the way it fires";
    gun->Flip();
    EXPECT_FLOAT_EQ(point->localRotationZ(), angle);
    EXPECT_FLOAT_EQ(muzzle->transform()->localScale().x, 1);
}

// A held gun's projectiles pass the holder's layer and end on the gun's; on the field -1.
TEST_F(PistolGunTest, HeldGunExcludesItsLayer) {
    auto* gun = Gun<PistolGunController>(ObjectID::Pistol);
    ASSERT_NE(gun, nullptr);
    gun->Active();
    auto* bullet = LastBullet(gun);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->flightExcludeLayer(), -1);
    EXPECT_EQ(bullet->gameObject()->layer(), gun->gameObject()->layer());

    int human = Platform::Layers::NameToLayer("Human3");
    gun->HumanPickup(human, nullptr);
    gun->lastTimeAttack = -1e6f;
    gun->Active();
    bullet = LastBullet(gun);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->flightExcludeLayer(), human);
    EXPECT_EQ(bullet->gameObject()->layer(), human);
}

// The second grip follows the gun's signs in all four cases.
TEST_F(PistolGunTest, SecondGripFollowsTheScaleSigns) {
    auto* gun = Gun<Ak47Controller>(ObjectID::Ak47);
    ASSERT_NE(gun, nullptr);
    auto* grip = VexaFramework::TransformExtension::FindTransformRecursive(gun->transform(), "pointHandHold2");
    ASSERT_NE(grip, nullptr);
    Vector2 p{grip->localPosition().x, grip->localPosition().y};
    struct Case {
        float sx, sy, ex, ey;
    };
    for (Case c : {Case{1, 1, 1, 1}, Case{-1, 1, -1, 1}, Case{1, -1, 1, -1}, Case{-1, -1, -1, -1}}) {
        gun->transform()->SetLocalScale({c.sx, c.sy, 1});
        Vector2 o = gun->GetOffsetPoint2Connected();
        EXPECT_FLOAT_EQ(o.x, c.ex * p.x) << c.sx << " " << c.sy;
        EXPECT_FLOAT_EQ(o.y, c.ey * p.y) << c.sx << " " << c.sy;
    }
    EXPECT_NE(dynamic_cast<ITwoHandHoldWeapon*>(gun), nullptr);
    auto* pistol = Gun<PistolGunController>(ObjectID::Pistol);
    EXPECT_EQ(dynamic_cast<ITwoHandHoldWeapon*>(pistol), nullptr) << "the pistol is one-handed";
}

// The candy gun never flashes nor ejects; a gun whose projectile has no template fires
// nothing and says so once.
TEST_F(PistolGunTest, QuietAndTemplatelessVariants) {
    auto* candy = BareGun<CandyGunController>(true);
    ASSERT_NE(candy, nullptr);
    EXPECT_FALSE(candy->isMuzzleFlash);
    EXPECT_FALSE(candy->isSpawnShellBullet);

    size_t before = errors();
    auto* acid = BareGun<AcidGunController>(false);
    ASSERT_NE(acid, nullptr);
    EXPECT_EQ(errors(), before + 1);
    acid->Active();
    acid->lastTimeAttack = -1e6f;
    acid->Active();
    EXPECT_EQ(acid->shotsFired(), 0);
    EXPECT_EQ(errors(), before + 1);
}

}  // namespace
