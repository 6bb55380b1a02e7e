#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/FixedJoint2D.h"
#include "playfield/ModelObjectData.h"
#include "tests/weapons/WeaponsFixture.h"
#include "weapons/CeilingTurretController.h"
#include "weapons/GatlingTurretController.h"
#include "weapons/NavalTurretController.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Vector2;

namespace {

class TurretTest : public Testing::WeaponsFixture {
protected:
    template <class T>
    T* Turret(ObjectID id) {
        T* t = Gun<T>(id);
        if (t) Frames(1);  // started: the wall pin and the loop
        return t;
    }
    /// A target transform for the aim step (the step fires at whatever the search found).
    Platform::Transform* Marker() { return GameObject::Create("marker")->transform(); }
};

// 60 then 40 breaks on the second hit with one explosion however many hits follow; a broken
// turret shows its smoke and neither fires nor aims again.
TEST_F(TurretTest, HealthAndBreaking) {
    auto* t = Turret<GatlingTurretController>(ObjectID::GatlingTurret);
    ASSERT_NE(t, nullptr);
    t->SetHealth(100);
    EXPECT_FALSE(t->breakEffect->activeSelf());
    EXPECT_TRUE(t->AimLoopRunning());
    t->TakeDamage(60, {}, SourceTakeDamage::Bullet);
    EXPECT_FALSE(t->isBreaked);
    t->TakeDamage(40, {}, SourceTakeDamage::Bullet);
    EXPECT_TRUE(t->isBreaked) << "0 counts as broken";
    t->TakeDamage(40, {}, SourceTakeDamage::Explosion);
    EXPECT_EQ(CountLive("PetrolBombExplosion"), 1);
    EXPECT_TRUE(t->breakEffect->activeSelf());
    EXPECT_FALSE(t->AimLoopRunning());
    t->Active();
    EXPECT_EQ(t->shotsFired(), 0);
    t->StartAutoAttack();
    EXPECT_FALSE(t->AimLoopRunning());
}

// Saved values round trip; a turret loaded broken shows its smoke without a blast; values that
// do not read leave their fields as they are.
TEST_F(TurretTest, SavedValues) {
    auto* a = Turret<NavalTurretController>(ObjectID::NavalTurret);
    ASSERT_NE(a, nullptr);
    a->currentHealth = 55;
    a->currentAngleGun = 12.5f;
    a->targetAngle = 30;
    std::vector<ParaValue> saved = a->GetParasObject();
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(std::get<bool>(saved[0]), false);
    EXPECT_FLOAT_EQ(std::get<float>(saved[1]), 55);

    auto* b = Turret<NavalTurretController>(ObjectID::NavalTurret);
    ModelObjectData data;
    b->SetParasObject({"FALSE", "55", "12.5", "30"}, data);
    EXPECT_FALSE(b->isBreaked);
    EXPECT_FLOAT_EQ(b->currentHealth, 55);
    EXPECT_FLOAT_EQ(b->currentAngleGun, 12.5f);
    EXPECT_FLOAT_EQ(b->targetAngle, 30);

    auto* c = Turret<CeilingTurretController>(ObjectID::CeilingTurret);
    c->SetParasObject({"tRuE", "80", "0", "0"}, data);
    EXPECT_TRUE(c->isBreaked);
    EXPECT_TRUE(c->breakEffect->activeSelf());
    EXPECT_FALSE(c->AimLoopRunning());
    Frames(2);
    EXPECT_EQ(CountLive("PetrolBombExplosion"), 0);

    auto* d = Turret<GatlingTurretController>(ObjectID::GatlingTurret);
    float health = d->currentHealth;
    size_t before = warnings();
    d->SetParasObject({"maybe", "lots", "nan", "7"}, data);
    EXPECT_FALSE(d->isBreaked);
    EXPECT_FLOAT_EQ(d->currentHealth, health);
    EXPECT_FLOAT_EQ(d->currentAngleGun, 0);
    EXPECT_FLOAT_EQ(d->targetAngle, 7);
    EXPECT_EQ(warnings() - before, 3u);
    d->SetParasObject({}, data);  // nothing saved: nothing changes
    EXPECT_FLOAT_EQ(d->targetAngle, 7);
}

// The ceiling turret looks farther with its size, the gatling does not; the aim angle from the
// x axis, 180 less facing left; the naval arc by its facing.
TEST_F(TurretTest, RadiusAnglesAndArc) {
    auto* ceiling = Turret<CeilingTurretController>(ObjectID::CeilingTurret);
    auto* gatling = Turret<GatlingTurretController>(ObjectID::GatlingTurret);
    ASSERT_TRUE(ceiling && gatling);
    float r0 = ceiling->SearchRadius(), g0 = gatling->SearchRadius();
    ceiling->transform()->SetLocalScale({2, 2, 1});
    gatling->transform()->SetLocalScale({2, 2, 1});
    EXPECT_FLOAT_EQ(ceiling->SearchRadius(), 2 * r0);
    EXPECT_FLOAT_EQ(gatling->SearchRadius(), g0);

    EXPECT_NEAR(gatling->AimAngle({1, 0}), 0, 1e-4);
    EXPECT_NEAR(gatling->AimAngle({0, 1}), 90, 1e-4);
    EXPECT_NEAR(gatling->AimAngle({1, -1}), -45, 1e-4);
    gatling->transform()->SetLocalScale({-2, 2, 1});
    EXPECT_NEAR(gatling->AimAngle({-1, 0}), 0, 1e-4);

    auto* naval = Turret<NavalTurretController>(ObjectID::NavalTurret);
    ASSERT_NE(naval, nullptr);
    EXPECT_FLOAT_EQ(naval->minAngle, -20);
    EXPECT_FLOAT_EQ(naval->maxAngle, 200);
    EXPECT_NEAR(naval->LimitAngle(-90), -20, 1e-4);
    EXPECT_NEAR(naval->LimitAngle(-170), 190, 1e-4) << "brought into the arc";
    naval->Flip();
    EXPECT_FLOAT_EQ(naval->minAngle, -200);
    EXPECT_FLOAT_EQ(naval->maxAngle, 20);
    EXPECT_NEAR(naval->LimitAngle(-90), -90, 1e-4) << "straight up, facing left";
}

// Fires when within the tolerance (strictly) and reloaded; the naval turret needs 2 degrees.
TEST_F(TurretTest, FireTolerance) {
    struct Case {
        bool naval;
        float off;
        bool fires;
    } cases[] = {{false, 4.9f, true}, {false, 5, false}, {true, 1.9f, true}, {true, 2, false}};
    for (const Case& c : cases) {
        BaseTurretController* t =
            c.naval ? static_cast<BaseTurretController*>(Turret<NavalTurretController>(ObjectID::NavalTurret))
                    : Turret<GatlingTurretController>(ObjectID::GatlingTurret);
        ASSERT_NE(t, nullptr);
        t->Pin(true);  // the loop stopped: the case drives the step
        EXPECT_FALSE(t->AimLoopRunning());
        t->trTarget = Marker();
        t->currentAngleGun = 0;
        t->targetAngle = c.off;
        t->AimStep();
        EXPECT_EQ(t->shotsFired(), c.fires ? 1 : 0) << c.naval << " " << c.off;
        EXPECT_NEAR(t->currentAngleGun, c.off * 0.1f, 1e-4) << "a tenth of the way each frame";
        t->Pin(false);
        EXPECT_TRUE(t->AimLoopRunning());
    }
}

// Without a target the ceiling turret turns at random at the sixth empty search, to a whole
// angle in [-180, -1]; the gatling's gun stays.
TEST_F(TurretTest, IdleSweep) {
    auto* t = Turret<CeilingTurretController>(ObjectID::CeilingTurret);
    ASSERT_NE(t, nullptr);
    t->Pin(true);
    t->targetAngle = 33;
    for (int i = 0; i < 5; ++i) t->Search();
    EXPECT_FLOAT_EQ(t->targetAngle, 33);
    t->Search();
    EXPECT_LE(t->targetAngle, -1);
    EXPECT_GE(t->targetAngle, -180);
    EXPECT_EQ(t->targetAngle, std::round(t->targetAngle));
    EXPECT_FLOAT_EQ(t->cntTimeRotateRandom, 0);
    float angle = t->currentAngleGun;
    t->AimStep();
    EXPECT_NE(t->currentAngleGun, angle) << "turns without a target";

    auto* g = Turret<GatlingTurretController>(ObjectID::GatlingTurret);
    g->Pin(true);
    g->targetAngle = 40;
    g->Search();
    g->AimStep();
    EXPECT_FLOAT_EQ(g->currentAngleGun, 0);
}

// The wall pin holds the ceiling turret; dragged it is off, dropped it holds again; a hole
// takes it for good.
TEST_F(TurretTest, CeilingPin) {
    auto* t = Turret<CeilingTurretController>(ObjectID::CeilingTurret);
    ASSERT_NE(t, nullptr);
    t->mRigidbody2D->SetBodyType(Platform::RigidbodyType2D::Dynamic);
    ASSERT_TRUE(t->jointPinToWall);
    Platform::Vector3 at = t->transform()->position();
    Seconds(1);
    EXPECT_NEAR(t->transform()->position().y, at.y, 0.05f) << "held where it was placed";
    t->HoldObject();
    EXPECT_FALSE(t->jointPinToWall->enabled());
    t->DropObject();
    EXPECT_TRUE(t->jointPinToWall->enabled());
    t->DestroyJointPinWall();
    EXPECT_FALSE(t->jointPinToWall);
    Seconds(1);
    EXPECT_LT(t->transform()->position().y, at.y - 1) << "falls once free";
}

}  // namespace
