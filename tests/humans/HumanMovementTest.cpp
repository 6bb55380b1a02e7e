/*
 * Puts a test human through walking, stick input, jumping, turning, sitting, crawling and being
 * seated, and checks the forces, torques, hinge limits and flags each action leaves behind. The
 * tests start from Standing(), which builds a human and lets it settle for a second, then call an
 * action on HumanController and read the result back from single parts looked up by BodyPartKey.
 * Expected values are either fixed numbers or entries of the human's own default and target force
 * tables. Step and Seconds move the simulation on where a result depends on time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "humans/BaseBodyPartController.h"
#include "humans/HumanController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "tests/humans/HumanFixture.h"

using namespace Platform;
using namespace Tumbleworks;

namespace {

class HumanMovementTest : public Testing::HumanFixture {
protected:
    void SetUp() override {
        HumanFixture::SetUp();
        UseTestTable();
    }
    // The flag in a key is true for the front limb and false for the back one. Parts without a
    // pair, such as the head and the trunk, are looked up with true.
    static constexpr BodyPartKey kHead{BodyType::Head, true};
    static constexpr BodyPartKey kThighBack{BodyType::UpperLeg, false}, kThighFront{BodyType::UpperLeg, true};
    static constexpr BodyPartKey kShinBack{BodyType::LowerLeg, false}, kShinFront{BodyType::LowerLeg, true};
    static constexpr BodyPartKey kFootBack{BodyType::Foot, false}, kFootFront{BodyType::Foot, true};

    /// A human standing for a second, so that it is on the ground.
    HumanController* Standing(Testing::HumanFixture::Options o = {}) {
        HumanController* h = MakeHuman(o);
        Seconds(1);
        // ASSERT macros return without a value, so they cannot be used in a function that returns
        // a pointer; a failure here is recorded and the test goes on.
        EXPECT_TRUE(h->IsOnGround());
        return h;
    }
};

// Checks the first instant of a step in all four pairings of facing and stepping leg. Both sx and
// s turn the torques round, so facing left on the left leg gives the same torque signs as facing
// right on the right leg. The lift and the foot force depend on the leg alone.
TEST_F(HumanMovementTest, WalkStepTorquesMirrorWithFacingAndPhase) {
    // TomatoMan: leg mass 1.75, meat walk factor 1.1.
    const float m = 1.75f, w = 1.1f, g = 9.81f;
    struct Case {
        bool faceRight, legRight;
    };
    for (Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
        SCOPED_TRACE(std::string(c.faceRight ? "right" : "left") + (c.legRight ? " R" : " L"));
        HumanController* h = Standing();
        if (!c.faceRight) h->FlipAllPart(false);
        h->isWalkLegRight = c.legRight;
        h->RunAnimWalk();
        const float sx = c.faceRight ? 1 : -1, s = c.legRight ? 1 : -1;
        // Facing right, the thigh torque is 1.75 * 9.81 * 2.7 * 1.1, about 51, and the shin torque
        // about 2.27. The shin turns against its own thigh.
        const float thigh = m * sx * g * 2.7f * w, shin = m * sx * g * 0.12f * w;
        // The stepping thigh is lifted whichever way he faces (the torques mirror, the lift does not).
        const float lift = w * m * g * 0.1f;
        EXPECT_NEAR(h->GetConstantForce(kThighBack)->torque, s * thigh, 1e-3);
        EXPECT_NEAR(h->GetConstantForce(kThighFront)->torque, -s * thigh, 1e-3);
        EXPECT_NEAR(h->GetConstantForce(kShinBack)->torque, -s * shin, 1e-3);
        EXPECT_NEAR(h->GetConstantForce(kShinFront)->torque, s * shin, 1e-3);
        EXPECT_NEAR(h->GetConstantForce(kThighBack)->relativeForce.y, c.legRight ? lift : 0, 1e-3);
        EXPECT_NEAR(h->GetConstantForce(kThighFront)->relativeForce.y, c.legRight ? 0 : lift, 1e-3);
        // The stance foot is pulled down, the swing foot is free.
        const float foot = h->dictTargetForceParts[BodyType::Foot];
        EXPECT_NEAR(h->GetConstantForce(kFootFront)->force.y, c.legRight ? foot : 0, 1e-3);
        EXPECT_NEAR(h->GetConstantForce(kFootBack)->force.y, c.legRight ? 0 : foot, 1e-3);
        EXPECT_TRUE(h->isWalking);
        EXPECT_TRUE(Part(h, kHead)->GetStateAction(ActionObjectType::Walk));
        // Half way through the swing the torques have fallen to zero; a step lasts 0.55 s.
        Step(20 + 4);
        // The tolerance is 15 percent of the starting torque, about 7.6. It needs the absolute
        // value because thigh is negative when he faces left.
        EXPECT_NEAR(h->GetConstantForce(kThighBack)->torque, 0, std::fabs(thigh) * 0.15f);
        Step(4);
        // At 0.02 s a frame, 28 frames make 0.56 s, just past the 0.55 s step, so the flag has
        // gone over to the other leg.
        EXPECT_NE(h->isWalkLegRight, c.legRight);
        engine->Destroy(h->gameObject());
        Step(1);
    }
}

TEST_F(HumanMovementTest, CleanAnimStopsTheStepsAndRestoresTheStance) {
    HumanController* h = Standing();
    h->RunAnimWalk();
    Step(3);
    h->CleanAnim();
    EXPECT_FALSE(h->isWalking);
    EXPECT_FALSE(Tweens::IsPlaying(h->tweenAnimation));
    for (BodyPartKey k : {kThighBack, kThighFront, kShinBack, kShinFront}) {
        EXPECT_FLOAT_EQ(h->GetConstantForce(k)->torque, 0);
        EXPECT_EQ(h->GetConstantForce(k)->relativeForce, (Vector2{0, 0}));
    }
    // The feet and head are compared with the default table, not the target table the walk test
    // reads, because stopping must bring back the resting forces.
    const float foot = h->dictDefaultForceParts[BodyType::Foot];
    EXPECT_FLOAT_EQ(h->GetConstantForce(kFootFront)->force.y, foot);
    EXPECT_FLOAT_EQ(h->GetConstantForce(kHead)->force.y, h->dictDefaultForceParts[BodyType::Head]);
    for (auto& p : h->bodyParts) EXPECT_FALSE(p->GetStateAction(ActionObjectType::Walk));
}

TEST_F(HumanMovementTest, JoystickThresholdAndNoRestartWhileWalking) {
    HumanController* h = Standing();
    // The threshold is exclusive: a strength of exactly 0.2 does not start a walk, while 0.21
    // does.
    h->OnJoystickHold({1, 0}, 0.2f);
    EXPECT_FALSE(h->isWalking);
    h->OnJoystickHold({1, 0}, 0.21f);
    EXPECT_TRUE(h->isWalking);
    TweenHandle step = h->tweenAnimation;
    Step(3);
    h->OnJoystickHold({0.5f, 0.5f}, 0.9f);
    EXPECT_EQ(h->tweenAnimation, step) << "a held stick does not restart the step";
    h->OnJoystickHold({-1, 0}, 0.9f);  // pointing back turns the human about first
    EXPECT_LT(h->transform()->localScale().x, 0);
    h->OnJoystickHold({0, 0}, 0);
    EXPECT_FALSE(h->isWalking);
}

TEST_F(HumanMovementTest, JumpOnlyFromTheGround) {
    HumanController* h = Standing();
    Rigidbody2D* body = h->gameObject()->GetComponent<Rigidbody2D>();
    body->SetVelocity({3, 0});
    h->Jump();
    // The root's push of 55, shared by every joined part at once: no sideways speed left.
    float total = 0;
    for (auto& part : h->bodyParts) total += part->mRigidbody2D->mass();
    // The momentum of the push is spread over the whole body. If the root weighed a tenth of the
    // total, every part would rise at 5.5.
    Vector2 shared{0, 55 * body->mass() / total};
    EXPECT_FLOAT_EQ(body->velocity().x, 0);
    EXPECT_FLOAT_EQ(body->velocity().y, shared.y);
    for (auto& part : h->bodyParts) EXPECT_FLOAT_EQ(part->mRigidbody2D->velocity().y, shared.y);
    // Off the ground Jump must not even clear the sideways speed, so both components are set to
    // non-zero values.
    h->IsOnGround(false);
    body->SetVelocity({1, 2});
    h->Jump();
    EXPECT_EQ(body->velocity(), (Vector2{1, 2}));
}

TEST_F(HumanMovementTest, FlipMirrorsTheLimits) {
    HumanController* h = Standing();
    HingeJoint2D* thigh = Hinge(h, kThighFront);
    HingeJoint2D* knee = Hinge(h, kShinFront);
    h->FlipAllPart(false);
    EXPECT_LT(h->transform()->localScale().x, 0);
    // Mirroring swaps the two ends and their signs: -30 to 90 facing right becomes -90 to 30
    // facing left.
    EXPECT_FLOAT_EQ(thigh->limits().min, -90);
    EXPECT_FLOAT_EQ(thigh->limits().max, 30);
    EXPECT_FLOAT_EQ(knee->limits().min, 0);
    EXPECT_FLOAT_EQ(knee->limits().max, 130);
    // Damage while facing left keeps the mirrored side.
    Part(h, kThighFront)->Health(50);
    EXPECT_FLOAT_EQ(thigh->limits().min, -120);
    EXPECT_FLOAT_EQ(thigh->limits().max, 60);
    Part(h, kThighFront)->Flip();  // turns the human about
    EXPECT_GT(h->transform()->localScale().x, 0);
    // The turn starts from the range without the wound's extra 30 degrees at each end: -30 to 90
    // comes back, not -60 to 120.
    EXPECT_FLOAT_EQ(thigh->limits().min, -30);
    EXPECT_FLOAT_EQ(thigh->limits().max, 90);
    Seconds(2);
    EXPECT_GT(h->transform()->position().y, Part(h, {BodyType::LowerBody, true})->transform()->position().y);
}

TEST_F(HumanMovementTest, SitOnTheFloorAndInTheAir) {
    HumanController* h = Standing();
    h->RunAnimSit();
    EXPECT_FLOAT_EQ(h->GetConstantForce(kThighFront)->torque, 7.8f);
    EXPECT_FLOAT_EQ(h->GetConstantForce(kThighBack)->torque, 7.8f);
    EXPECT_NEAR(h->dictTargetForceParts[BodyType::Head], h->dictDefaultForceParts[BodyType::Head] / 3.5f, 1e-3);
    EXPECT_FLOAT_EQ(h->GetConstantForce({BodyType::MiddleBody, true})->relativeForce.y, 1.4f * 8);
    for (auto& p : h->bodyParts) EXPECT_TRUE(p->GetStateAction(ActionObjectType::Sit));
    // Sitting chooses its forces by the ground flag. In the air the head and feet get no target
    // force, while on the floor the head keeps its default divided by 3.5.
    h->IsOnGround(false);
    h->RunAnimSit();
    EXPECT_FLOAT_EQ(h->dictTargetForceParts[BodyType::Head], 0);
    EXPECT_FLOAT_EQ(h->dictTargetForceParts[BodyType::Foot], 0);
}

TEST_F(HumanMovementTest, CrawlCycleForces) {
    HumanController* h = Standing();
    h->RunAnimCrawl();
    EXPECT_TRUE(h->isCrawling);
    EXPECT_EQ(h->GetConstantForce(kHead)->force, (Vector2{100, 200}));
    EXPECT_EQ(h->GetConstantForce({BodyType::UpperBody, true})->force, (Vector2{0, -150}));
    EXPECT_EQ(h->GetConstantForce({BodyType::Arm, true})->relativeForce, (Vector2{-50, 0}));
    EXPECT_EQ(h->GetConstantForce({BodyType::Hand, false})->relativeForce, (Vector2{50, 0}));
    Seconds(1.02f);  // one half cycle
    EXPECT_TRUE(h->isCrawlDown);
    h->FlipAllPart(false);
    // By the end of this second the other half cycle is over too, so the crawl is back at its
    // opening forces, with the head still pushed toward positive x.
    Seconds(1);
    EXPECT_EQ(h->GetConstantForce(kHead)->force, (Vector2{100, 200})) << "crawl forces are not mirrored";
}

TEST_F(HumanMovementTest, ASeatOnAChairHoldsAndBalanceStaysOff) {
    HumanController* h = Standing();
    auto* chair = GameObject::Create("chair");
    chair->transform()->SetPosition({3, 0.4f, 0});
    auto* chairBody = chair->AddComponent<Rigidbody2D>();
    chairBody->SetBodyType(RigidbodyType2D::Static);
    chair->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.1f});
    GameObject* seat = GameObject::Create("pointSit", chair);
    seat->transform()->SetLocalPosition({0, 0.3f, 0});
    h->ApplyToChair(chairBody, seat->transform(), 0.8f);
    EXPECT_TRUE(h->isConnectedChair);
    EXPECT_FLOAT_EQ(h->transform()->localScale().x, 0.8f);
    auto* joint = Part(h, {BodyType::LowerBody, true})->gameObject()->GetComponent<FixedJoint2D>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->connectedBody(), chairBody);
    EXPECT_FLOAT_EQ(joint->breakForce(), 7.8f * 400);
    // The joint now holds him, so the tween that balances the head is off and the head force rests
    // at half its default.
    EXPECT_FALSE(Tweens::IsPlaying(h->tweenUpdateForceHead));
    EXPECT_NEAR(h->GetConstantForce(kHead)->force.y, h->dictDefaultForceParts[BodyType::Head] * 0.5f, 1e-3);
    // The different scale makes an accepted second call visible, since localScale would then no
    // longer be 0.8.
    h->ApplyToChair(chairBody, seat->transform(), 2);  // a second seat does nothing
    EXPECT_FLOAT_EQ(h->transform()->localScale().x, 0.8f);
    h->EndDrag();
    h->RunAnimWalk();
    EXPECT_FALSE(Tweens::IsPlaying(h->tweenUpdateForceHead));
    EXPECT_FALSE(Tweens::IsPlaying(h->tweenAnimation));
}

}  // namespace
