/*
 * Fires a sonic gun and samples bulletSpawnTemp as game time advances, to check the spacing of its
 * waves, which of them keep their collider, and what a pause holds back.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "tests/weapons/WeaponsFixture.h"
#include "weapons/SonicGunController.h"

using namespace Tumbleworks;
using Platform::GameObject;

namespace {

class SonicGunTest : public Testing::WeaponsFixture {};

// Three waves 0.1 s of game time apart; only the first can touch; recoil and sound once.
TEST_F(SonicGunTest, ThreeWavesOnlyTheFirstTouches) {
    auto* gun = Gun<SonicGunController>(ObjectID::SonicGun);
    ASSERT_NE(gun, nullptr);
    EXPECT_FLOAT_EQ(gun->forceImpact, 500);
    gun->Active();
    std::vector<GameObject*> waves;
    // Adds the current wave only when it differs from the last one stored, so sampling twice is
    // harmless, but a wave replaced between two samples is missed.
    auto take = [&] {
        if (GameObject* w = gun->bulletSpawnTemp.Get(); w && (waves.empty() || waves.back() != w)) waves.push_back(w);
    };
    take();
    EXPECT_EQ(waves.size(), 1u);
    Frames(3);
    take();
    EXPECT_EQ(waves.size(), 1u) << "the second waits 0.1 s";
    Seconds(0.1f);
    take();
    Seconds(0.1f);
    take();
    Seconds(0.2f);
    take();
    ASSERT_EQ(waves.size(), 3u);
    EXPECT_TRUE(waves[0]->GetComponent<Platform::Collider2D>()->enabled());
    EXPECT_FALSE(waves[1]->GetComponent<Platform::Collider2D>()->enabled());
    EXPECT_FALSE(waves[2]->GetComponent<Platform::Collider2D>()->enabled());
    EXPECT_EQ(gun->shotsFired(), 1) << "recoil, sound and the gate once";

    // Paused: the first wave goes at once, the others after the resume.
    Seconds(1);
    // Emptied so that the next wave counts even if it is the same object as an earlier one.
    waves.clear();
    Pause();
    gun->SpawnBullet();
    take();
    Frames(20);
    take();
    EXPECT_EQ(waves.size(), 1u);
    Resume();
    Seconds(0.3f);
    take();
    // A single sample after the resume adds at most one wave, so two is all this can see.
    EXPECT_GE(waves.size(), 2u);
}

}  // namespace
