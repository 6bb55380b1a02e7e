#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "tests/weapons/WeaponsFixture.h"
#include "weapons/TeslaGunController.h"

using namespace Tumbleworks;

namespace {

class TeslaGunTest : public Testing::WeaponsFixture {};

// No gate: two quick taps give two bolts, each hurting the body on the barrel line with the
// gun's damage and stretching the bolt to the hit; tapped in a pause, one bolt at the resume.
TEST_F(TeslaGunTest, BoltsHitAndPause) {
    auto* gun = Gun<TeslaGunController>(ObjectID::TeslaGun);
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(gun->particleLightning);
    EXPECT_FLOAT_EQ(gun->radiusAttack, 6);
    Platform::Vector3 o = gun->particleLightning->transform()->position();
    auto* probe = Probe(o.x + 3, o.y, 0.2f, 2, false, MaterialType::Metal);
    gun->damage = 10;
    gun->Active();
    gun->Active();
    EXPECT_EQ(gun->boltsFired(), 2);
    ASSERT_EQ(probe->damages.size(), 2u);
    EXPECT_FLOAT_EQ(probe->damages[0], 10);
    EXPECT_EQ(probe->sources[0], SourceTakeDamage::Bullet);
    EXPECT_EQ(probe->bleedings, 2);
    EXPECT_NEAR(gun->particleLightning->startSizeYMultiplier, 3 * 0.85f / 2, 0.02f);

    Pause();
    gun->Active();
    EXPECT_EQ(gun->boltsFired(), 2);
    Resume();
    EXPECT_EQ(gun->boltsFired(), 3);

    // Nothing within reach: the full bolt.
    probe->transform()->SetPosition({o.x + 10, o.y, 0});
    Frames(2);
    gun->Active();
    EXPECT_EQ(probe->damages.size(), 3u);
    EXPECT_NEAR(gun->particleLightning->startSizeYMultiplier, 0.85f * 6 / 2, 1e-4);

    // Facing left the bolt turns with the gun and reaches what lies to the left.
    gun->Flip();
    EXPECT_FLOAT_EQ(gun->particleLightning->transform()->localEulerAngles().x, -90);
    Platform::Vector3 left = gun->particleLightning->transform()->position();
    auto* other = Probe(left.x - 2.2f, left.y, 0.2f, 2, false, MaterialType::Plastic);
    gun->Active();
    EXPECT_EQ(other->damages.size(), 1u);
    EXPECT_EQ(other->bleedings, 0) << "plastic does not bleed";
}

// Held by a human, a first hit on the holder's layer draws the full bolt and hurts nothing.
TEST_F(TeslaGunTest, HolderSpared) {
    auto* gun = Gun<TeslaGunController>(ObjectID::TeslaGun);
    ASSERT_NE(gun, nullptr);
    Platform::Vector3 o = gun->particleLightning->transform()->position();
    auto* probe = Probe(o.x + 2, o.y);
    probe->gameObject()->SetLayer(gun->gameObject()->layer());
    gun->isHumanHolding = true;
    gun->Active();
    EXPECT_TRUE(probe->damages.empty());
    EXPECT_NEAR(gun->particleLightning->startSizeYMultiplier, 0.85f * 6 / 2, 1e-4);
}

}  // namespace
