/*
 * Places one mechanism per test and works it through the common actions (on, off, pin, flip,
 * resize), then reads the platform components it steers: effector speed, joint limits, constant
 * force, transforms and animator states. Most effects are expected as soon as the action returns;
 * the ladder needs physics steps and the trap needs frames before the result can be read. The
 * order of actions is part of what is tested, since being on, being pinned and being flipped are
 * separate states that combine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/physics/SurfaceEffector2D.h"
#include "tests/playfield/MaterialFixture.h"
#include "world/ConveyorBeltController.h"
#include "world/HydraulicLadderController.h"
#include "world/JetengineController.h"
#include "world/SpringTableController.h"
#include "world/TrapController.h"

using namespace Tumbleworks;
using Platform::GameObject;

namespace {

class MechanismsTest : public Testing::MaterialFixture {
protected:
    /// Physics steps of 0.02 s (one a frame).
    void Steps(int n) { Step(n, 0.02f); }
};

TEST_F(MechanismsTest, ABeltRunsWhenOnAndUnpinnedAndCarriesTheOtherWayFlipped) {
    auto* belt = Make<ConveyorBeltController>(ObjectID::ConveyorBelt);
    ASSERT_NE(belt, nullptr);
    Platform::SurfaceEffector2D* effector = belt->goSurfaceEffector.Get();
    ASSERT_NE(effector, nullptr);
    EXPECT_FALSE(effector->gameObject()->activeSelf()) << "hidden when placed";
    // Pinned first and switched on second: the belt has to remember that it is on, so that
    // unpinning alone starts it.
    belt->Pin(true);
    belt->Active();
    EXPECT_FALSE(belt->IsRunning()) << "pinned: still";
    belt->Pin(false);
    EXPECT_TRUE(belt->IsRunning()) << "runs the moment it is unpinned";
    EXPECT_FLOAT_EQ(effector->speed, belt->speedSurfaceEffector);
    belt->Flip();
    EXPECT_FLOAT_EQ(effector->speed, -belt->speedSurfaceEffector);
    // On twice, off once: still.
    belt->Active();
    belt->Active();
    // Being on is a state and not a count, so one switch-off ends two switch-ons.
    belt->Deactive();
    EXPECT_FALSE(belt->IsRunning());
    EXPECT_FALSE(effector->gameObject()->activeSelf());
    // The wheels are turned apart from the effector, so their angle is watched over five frames to
    // show that they stopped too.
    Platform::Transform* wheel = belt->trMainWheels->GetChild(0);
    float angle = wheel->localEulerAngles().z;
    Frames(5);
    EXPECT_FLOAT_EQ(wheel->localEulerAngles().z, angle);
}

TEST_F(MechanismsTest, ALadderRisesAtItsSpeedAndSinksFromWhereItIs) {
    auto* ladder = Make<HydraulicLadderController>(ObjectID::HydraulicLadder);
    ASSERT_NE(ladder, nullptr);
    // A static body keeps the ladder from falling or tipping during the physics steps, so that the
    // lift is the one motion left.
    ladder->gameObject()->GetComponent<Platform::Rigidbody2D>()->SetBodyType(Platform::RigidbodyType2D::Static);
    Platform::Transform* top = ladder->trTop.Get();
    EXPECT_NEAR(ladder->minHeight, 0.3f * ladder->maxHeight, 1e-5f);
    EXPECT_NEAR(top->localPosition().y, ladder->minHeight, 1e-5f) << "lowered when placed";
    // The layout table at the lowest height.
    float c = (ladder->maxHeight - ladder->minHeight) / 3;
    Platform::Transform* stage0 = ladder->trContainPart->GetChild(0);
    EXPECT_NEAR(stage0->localPosition().y, ladder->defLocalPosYPart[0] - c * 0.5f, 1e-4f);
    // Capped at 1, so the bars tilt by 45 degrees at most. A c of 0.7 with a part size of 1.4
    // gives 0.5, hence 22.5 degrees, one bar each way.
    float open = std::min(c / ladder->sizeLadderPart, 1.0f);
    EXPECT_NEAR(stage0->GetChild(0)->localEulerAngles().z, 45 * open, 1e-3f);
    EXPECT_NEAR(stage0->GetChild(1)->localEulerAngles().z, -45 * open, 1e-3f);
    EXPECT_NEAR(ladder->trMiddleCollider->localScale().y, 0.3f, 1e-4f);

    ladder->Active();
    Steps(50);  // one second of physics
    EXPECT_NEAR(top->localPosition().y, ladder->minHeight + HydraulicLadderController::kSpeed, 0.03f);
    // Sinking has to start from the height reached, even though the ladder was switched off
    // partway up.
    float at = top->localPosition().y;
    ladder->Deactive();
    Steps(25);
    EXPECT_NEAR(top->localPosition().y, at - 0.5f * HydraulicLadderController::kSpeed, 0.03f);
    // After one second up and half a second down, half of the rise is left, so the ladder would
    // still be sinking if the pin did not hold it.
    ladder->Pin(true);
    float pinned = top->localPosition().y;
    Steps(25);
    EXPECT_NEAR(top->localPosition().y, pinned, 1e-5f) << "pinning freezes the motion";
}

TEST_F(MechanismsTest, AJetEnginePushesAlongItsOwnUpAxisWhileOn) {
    auto* engine = Make<JetengineController>(ObjectID::Jetengine);
    ASSERT_NE(engine, nullptr);
    auto* force = engine->gameObject()->GetComponent<Platform::ConstantForce2D>();
    ASSERT_NE(force, nullptr);
    EXPECT_FALSE(engine->engineEffect->activeSelf());
    engine->Active();
    // The force is relative to the body, so x stays 0 however the engine is turned.
    EXPECT_EQ(force->relativeForce, (Platform::Vector2{0, engine->forceEngine}));
    // Without this, a force of zero would make the on and off checks agree and prove nothing.
    EXPECT_GT(engine->forceEngine, 0);
    EXPECT_TRUE(engine->engineEffect->activeSelf());
    engine->Flip();
    EXPECT_EQ(force->relativeForce, (Platform::Vector2{0, engine->forceEngine})) << "a flip does not turn the push";
    engine->Deactive();
    EXPECT_EQ(force->relativeForce, (Platform::Vector2{0, 0}));
    EXPECT_FALSE(engine->engineEffect->activeSelf());
}

TEST_F(MechanismsTest, ASpringTableFollowsItsRoofAndResizesItsTravel) {
    auto* table = Make<SpringTableController>(ObjectID::SpringTable);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->sliderJointSpring.Get(), nullptr);
    float lower = table->defLimitTranslation.min;
    // The travel runs from a negative lower limit up to 0. Doubling the size doubles the lower
    // end, for instance -0.5 to -1, and leaves the upper end at 0.
    EXPECT_LT(lower, 0);
    table->Resize(2);
    EXPECT_FLOAT_EQ(table->sliderJointSpring->limits().min, 2 * lower);
    EXPECT_FLOAT_EQ(table->sliderJointSpring->limits().max, 0);
    // Called by hand with no physics step, so the roof cannot move between the table's calculation
    // and the check.
    table->FixedUpdate();
    // At a share of 1 the diagonals lie at angle 0 and at 0 they reach the maximum. With a maximum
    // of 60 degrees, a share of 0.25 gives 45 and -45.
    float p = std::clamp(table->percentSizeToDef, 0.0f, 1.0f);
    EXPECT_NEAR(table->trDiagonal1->localEulerAngles().z, table->maxAngleDiagonal * (1 - p), 1e-3f);
    EXPECT_NEAR(table->trDiagonal2->localEulerAngles().z, -table->maxAngleDiagonal * (1 - p), 1e-3f);
}

TEST_F(MechanismsTest, ATrapClosesWhenSwitchedOnAndStaysShutUntilSwitchedOff) {
    auto* trap = Make<TrapController>(ObjectID::Trap);
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->spikesCollider.size(), 2u);
    ASSERT_NE(trap->colliderTrap.Get(), nullptr);
    EXPECT_EQ(trap->hightLightObjects.size(), 2u);
    trap->Active();
    Frames(20);
    EXPECT_TRUE(trap->mAnimator->IsInState("Active"));
    // Two flags are told apart here: `isActiving` covers the closing movement, while the Active
    // action state lasts until the switch-off.
    EXPECT_FALSE(trap->isActiving) << "the closing is over";
    EXPECT_TRUE(trap->GetStateAction(ActionObjectType::Active)) << "shut until switched off";
    trap->Deactive();
    // Opening is expected at once, with no frame in between.
    EXPECT_TRUE(trap->mAnimator->IsInState("Open"));
    EXPECT_FALSE(trap->GetStateAction(ActionObjectType::Active));
}

}  // namespace
