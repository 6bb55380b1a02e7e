#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "tests/weapons/WeaponsFixture.h"
#include "weapons/PaperCanonController.h"

using namespace Tumbleworks;

namespace {

class PaperCanonControllerTest : public Testing::WeaponsFixture {};

// The confetti falls by the cannon's size: 0.2 + 0.7 * min(|x scale| / 5, 1).
TEST_F(PaperCanonControllerTest, GravityBySize) {
    auto* canon = Make<PaperCanonController>(ObjectID::PaperCanon2);
    ASSERT_NE(canon, nullptr);
    ASSERT_TRUE(canon->particleCanon);
    EXPECT_EQ(canon->lastTimeAttack, 0);
    struct Case {
        float scale, gravity;
    };
    for (Case c : {Case{0.3f, 0.242f}, Case{1, 0.34f}, Case{2, 0.48f}, Case{5, 0.9f}, Case{8, 0.9f}}) {
        canon->Resize(c.scale);
        EXPECT_FLOAT_EQ(canon->particleCanon->transform()->localScale().x, c.scale);
        canon->lastTimeAttack = -1e6f;
        canon->Active();
        EXPECT_NEAR(canon->particleCanon->gravityModifier, c.gravity, 1e-5f) << c.scale;
        EXPECT_TRUE(canon->particleCanon->isPlaying());
    }
    canon->FlipVerticle();
    EXPECT_LT(canon->transform()->localScale().y, 0);
    EXPECT_TRUE(canon->IsVerticleObject());
    EXPECT_TRUE(canon->IsHumanCanHold());
}

// Two shots within the delay burst once; a shot in the pause is dropped, also after it; a hold
// asked for in the pause starts its loop, which bursts once play resumes.
TEST_F(PaperCanonControllerTest, GateAndPause) {
    auto* canon = Make<PaperCanonController>(ObjectID::PaperCanon2);
    ASSERT_NE(canon, nullptr);
    canon->Active();
    canon->Active();
    EXPECT_EQ(canon->burstsFired(), 1);

    Seconds(1);
    Pause();
    canon->Active();
    EXPECT_EQ(canon->burstsFired(), 1);
    Resume();
    Frames(2);
    EXPECT_EQ(canon->burstsFired(), 1) << "no shot is kept for the resume";

    Pause();
    canon->HoldActive();
    EXPECT_TRUE(Platform::Tweens::IsPlaying(canon->tweenHoldActive));
    Seconds(1);
    EXPECT_EQ(canon->burstsFired(), 1);
    Resume();
    Seconds(1.3f);
    EXPECT_EQ(canon->burstsFired(), 3) << "every 0.6 s of the loop";
    canon->StopHoldActive();
    Seconds(1);
    EXPECT_EQ(canon->burstsFired(), 3);
}

}  // namespace
