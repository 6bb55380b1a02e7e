/*
 * Drives a ragdoll human through health, ground contact, dragging, death, walking and teams, and
 * checks the forces, flags, layers and tweens that result. A test first edits the shared game data
 * if it needs to, then builds the human, calls its methods and steps the engine so that physics
 * and the repeating tweens can act. The data has to be edited before MakeHuman, because the
 * default forces are worked out from the masses and the material at that point. Unplaced humans
 * keep their initial force targets, while placed ones have been through EndDrag, which sets the
 * targets to zero until the ground is found.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "framework/LayermaskConfig.h"
#include "humans/BaseBodyPartController.h"
#include "humans/HumanController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "playfield/ModelObjectData.h"
#include "tests/humans/HumanFixture.h"

using namespace Platform;
using namespace Tumbleworks;

namespace {

class HumanControllerTest : public Testing::HumanFixture {
protected:
    // The base call has to come first: UseTestTable writes into the data manager that
    // HumanFixture::SetUp creates and loads.
    void SetUp() override {
        HumanFixture::SetUp();
        UseTestTable();
    }
    static constexpr BodyPartKey kHead{BodyType::Head, true};
    static constexpr BodyPartKey kFootFront{BodyType::Foot, true}, kFootBack{BodyType::Foot, false};
    static constexpr float g = 9.81f;
};

TEST_F(HumanControllerTest, StandsUprightOnFlatGround) {
    HumanController* h = MakeHuman();
    BaseBodyPartController* hips = Part(h, {BodyType::LowerBody, true});
    for (int i = 0; i < 500; ++i) {
        Step(1);
        ASSERT_GT(h->transform()->position().y, hips->transform()->position().y + 0.5f) << "at step " << i;
    }
    EXPECT_TRUE(h->IsOnGround());
    EXPECT_FALSE(h->isDied);
    EXPECT_NEAR(h->transform()->position().x, 0, 0.5f);
}

TEST_F(HumanControllerTest, DefaultForcesByMaterial) {
    // Total mass 10: TomatoMan's rows add up to 7.8 and the head row gains 2.2.
    SetPartMass(ObjectID::TomatoMan, BodyType::Head, 3.2f);
    // kHead and kFoot multiply the body's whole weight to give the default vertical forces, up for
    // the head and down for the foot. trunk tells whether the material also gives the torso parts
    // a default force.
    struct Case {
        const char* material;
        float walk, kHead, kFoot;
        bool trunk;
    };
    // The last two rows differ only in the capital letter and expect the same numbers, so the
    // material name must match in both spellings.
    const Case cases[] = {
        {"Meat", 1.1f, 1.1f, 0.6f, true},      {"Snow", 1.1f, 1.1f, 0.6f, false},
        {"Plastic", 1.2f, 1, 0.55f, true},     {"Metal", 1.2f, 1, 0.55f, true},
        {"Wood", 1.2f, 0.95f, 0.55f, true},    {"Concrete", 1.4f, 0.88f, 0.3f, true},
        {"concrete", 1.4f, 0.88f, 0.3f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        SetMaterial(ObjectID::TomatoMan, c.material);
        // Left unplaced because EndDrag would zero the targets, and the checks below need them as
        // they are right after building.
        HumanController* h = MakeHuman(Options().Unplaced());
        EXPECT_FLOAT_EQ(h->scaleForceWalk, c.walk);
        // For Meat this is 10 * 9.81 * 1.1 = 107.91 up at the head, and 10 * 9.81 * 0.6 = 58.86
        // down at the foot.
        EXPECT_NEAR(h->dictDefaultForceParts[BodyType::Head], 10 * g * c.kHead, 1e-3);
        EXPECT_NEAR(h->dictDefaultForceParts[BodyType::Foot], -10 * g * c.kFoot, 1e-3);
        EXPECT_NEAR(h->dictTargetForceParts[BodyType::Head], 10 * g * c.kHead, 1e-3);
        // Only the head and the foot have moving targets; the torso parts appear among the
        // defaults alone.
        EXPECT_EQ(h->dictTargetForceParts.size(), 2u);
        EXPECT_EQ(h->dictDefaultForceParts.count(BodyType::MiddleBody), c.trunk ? 1u : 0u);
        if (c.trunk) {
            EXPECT_NEAR(h->dictDefaultForceParts[BodyType::UpperBody], 1.6f * 8, 1e-4);
        }
        // Both feet start pulled down at their target.
        EXPECT_NEAR(h->GetConstantForce(kFootBack)->force.y, -10 * g * c.kFoot, 1e-3);
        engine->Destroy(h->gameObject());
        Step(1);
    }
}

// Pins the health ratio at which each material dies, with cases on both sides of the limit.
// Exactly at the limit the human lives: with 940 health, Meat survives at 705 (0.75) and dies at
// 704.06 (0.749). Metal holds out down to 0.5, while Concrete and Snow outlive even negative
// health.
TEST_F(HumanControllerTest, DeathByHealthRatioFollowsTheMaterial) {
    struct Case {
        const char* material;
        float ratio;
        bool dies;
    };
    const Case cases[] = {
        {"Meat", 0.75f, false},    {"Meat", 0.749f, true},     {"Wood", 0.749f, true},
        {"Plastic", 0.749f, true}, {"Metal", 0.6f, false},     {"Metal", 0.5f, false},
        {"Metal", 0.499f, true},   {"Concrete", -0.5f, false}, {"Snow", -0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.material) + " " + std::to_string(c.ratio));
        SetMaterial(ObjectID::TomatoMan, c.material);
        HumanController* h = MakeHuman(Options().Unplaced());
        h->Health(h->maxHealth * c.ratio);
        EXPECT_EQ(h->isDied, c.dies);
        engine->Destroy(h->gameObject());
        Step(1);
    }
}

// Follows the targets as health and ground contact change. They scale with the health ratio held
// between 0 and 1, so double health gives the plain defaults and negative health gives zero.
// Losing the ground zeroes them whatever the health.
TEST_F(HumanControllerTest, TargetsFollowHealthAndGround) {
    HumanController* h = MakeHuman(Options().Unplaced());
    const float head = h->dictDefaultForceParts[BodyType::Head], foot = h->dictDefaultForceParts[BodyType::Foot];
    h->IsOnGround(true);
    h->Health(h->maxHealth * 2);  // the ratio is clamped for the targets only
    EXPECT_FLOAT_EQ(h->dictTargetForceParts[BodyType::Head], head);
    EXPECT_FLOAT_EQ(h->dictTargetForceParts[BodyType::Foot], foot);
    h->bodyMaterial = MaterialType::Concrete;  // lives through any health, so only the targets change
    h->Health(-10);
    EXPECT_FLOAT_EQ(h->dictTargetForceParts[BodyType::Head], 0);
    h->Health(h->maxHealth * 0.8f);
    h->IsOnGround(false);
    EXPECT_FLOAT_EQ(h->dictTargetForceParts[BodyType::Head], 0);
    // Damage in the air restores the targets from the ratio.
    h->Health(h->maxHealth * 0.9f);
    EXPECT_NEAR(h->dictTargetForceParts[BodyType::Head], head * 0.9f, 1e-3);
    h->IsOnGround(true);
    EXPECT_NEAR(h->dictTargetForceParts[BodyType::Foot], foot * 0.9f, 1e-3);
}

// Checks one call of the balance loop in each state. A force moves 30% of the way to its goal, and
// the head's sideways force fades by the same share: x goes from 5 to 3.5, and with a goal of 80,
// y would go from 10 to 31. Walking leaves the foot force alone and crawling leaves the head force
// alone, while the other one still moves.
TEST_F(HumanControllerTest, BalanceLoopMovesForcesThirtyPercentAndSkipsByState) {
    HumanController* h = MakeHuman();
    Seconds(1);  // standing: the targets are the defaults
    ASSERT_TRUE(h->IsOnGround());
    ConstantForce2D* head = h->GetConstantForce(kHead);
    ConstantForce2D* front = h->GetConstantForce(kFootFront);
    const float headGoal = h->dictTargetForceParts[BodyType::Head];
    const float footGoal = h->dictTargetForceParts[BodyType::Foot];
    struct Case {
        bool walking, crawling;
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(std::to_string(c.walking) + std::to_string(c.crawling));
        h->isWalking = c.walking;
        h->isCrawling = c.crawling;
        // Both forces are set afresh for each case, so the expected result is a single step from
        // known values and not a sum of earlier ones.
        head->force = {5, 10};
        front->force = {0, 0};
        Step(1);  // one 0.02 s call
        Vector2 expectHead = c.crawling ? Vector2{5, 10} : Vector2{5 * 0.7f, 10 + (headGoal - 10) * 0.3f};
        EXPECT_NEAR(head->force.x, expectHead.x, 1e-3);
        EXPECT_NEAR(head->force.y, expectHead.y, 1e-3);
        EXPECT_NEAR(front->force.y, c.walking ? 0 : footGoal * 0.3f, 1e-3);
    }
}

// While dragged, each part is kinematic, has its hinge off and sits on a layer of its own for
// dragging. EndDrag has to undo all of this and bring back layer 12, the one the human was built
// with.
TEST_F(HumanControllerTest, DragBeginsAndEnds) {
    HumanController* h = MakeHuman(Options().Layer(12));
    Seconds(0.5f);
    h->BeginDrag();
    const int noTrigger = Layers::NameToLayer("NoTriggerAll");
    for (auto& part : h->bodyParts) {
        EXPECT_EQ(part->gameObject()->layer(), noTrigger);
        EXPECT_TRUE(part->mRigidbody2D->isKinematic());
        if (part->hingeJoint2d) {
            EXPECT_FALSE(part->hingeJoint2d->enabled());
        }
    }
    Step(5);
    // Dropping counts as being in the air, so both targets are zero, yet the head force itself
    // starts at its full default. Both loops run again from here, and the ground check later
    // reports the landing.
    h->EndDrag();
    EXPECT_FALSE(h->IsOnGround());
    EXPECT_FLOAT_EQ(h->dictTargetForceParts[BodyType::Head], 0);
    EXPECT_FLOAT_EQ(h->dictTargetForceParts[BodyType::Foot], 0);
    EXPECT_FLOAT_EQ(h->GetConstantForce(kHead)->force.y, h->dictDefaultForceParts[BodyType::Head]);
    EXPECT_TRUE(Tweens::IsPlaying(h->tweenUpdateForceHead));
    EXPECT_TRUE(Tweens::IsPlaying(h->tweenCheckOnGround));
    for (auto& part : h->bodyParts) {
        EXPECT_EQ(part->gameObject()->layer(), 12);
        EXPECT_FALSE(part->mRigidbody2D->isKinematic());
        if (part->hingeJoint2d) {
            EXPECT_TRUE(part->hingeJoint2d->enabled());
        }
    }
    Seconds(0.5f);
    EXPECT_TRUE(h->IsOnGround()) << "the first ground check after the feet touch";
}

// Death turns off every constant force and both loops, and nothing called afterwards may start
// them again.
TEST_F(HumanControllerTest, DeadActsOnceAndStopsTheLoopsForGood) {
    HumanController* h = MakeHuman();
    Seconds(0.5f);
    h->Dead();
    EXPECT_TRUE(h->isDied);
    EXPECT_FALSE(Tweens::IsPlaying(h->tweenUpdateForceHead));
    EXPECT_FALSE(Tweens::IsPlaying(h->tweenCheckOnGround));
    for (ConstantForce2D* f : h->gameObject()->GetComponentsInChildren<ConstantForce2D>(true))
        EXPECT_FALSE(f->enabled());
    ConstantForce2D* head = h->GetConstantForce(kHead);
    // Switching one force back on by hand exposes a repeated death: if the second call did its
    // work again, this force would be off.
    head->SetEnabled(true);
    h->Dead();  // the second call changes nothing
    EXPECT_TRUE(head->enabled());
    // A dead human dropped again and told to move does not start its loops.
    h->BeginDrag();
    h->EndDrag();
    h->RunAnimWalk();
    h->RunAnimCrawl();
    EXPECT_FALSE(Tweens::IsPlaying(h->tweenUpdateForceHead));
    EXPECT_FALSE(Tweens::IsPlaying(h->tweenAnimation));
    EXPECT_FALSE(h->isWalking);

    // A Skeleton ignores Dead altogether. It stands 3 units away on another layer, apart from the
    // dead body.
    HumanController* skeleton = MakeHuman(Options().Character(ObjectID::Skeleton).At({3, 0}).Layer(11));
    skeleton->Dead();
    EXPECT_FALSE(skeleton->isDied);
}

TEST_F(HumanControllerTest, AWalkingHumanThatDiesStopsStepping) {
    HumanController* h = MakeHuman();
    Seconds(0.5f);
    h->RunAnimWalk();
    // Short enough that death falls in the middle of a step, which is the case where a follow-up
    // step could still be started.
    Seconds(0.3f);
    h->Dead();
    Seconds(1.2f);  // the step in progress ends and no new one starts
    EXPECT_FALSE(Tweens::IsPlaying(h->tweenAnimation));
}

TEST_F(HumanControllerTest, ResetParaRevivesAtFullHealth) {
    HumanController* h = MakeHuman();
    // 10 of 940 health is far under the limit, so the human dies at once. ResetPara then has to
    // clear both this death and the loss of control.
    h->Health(10);
    ASSERT_TRUE(h->isDied);
    h->LostControll(5);
    h->ResetPara();
    EXPECT_FALSE(h->isDied);
    EXPECT_FALSE(h->isLostControll);
    EXPECT_FLOAT_EQ(h->Health(), 940);
    EXPECT_FLOAT_EQ(h->maxHealth, 940);
}

// The delay passed to the first call decides the time of death: still alive after 0.9 s, dead by
// 1.1 s. Had the second call's 0.1 s been taken, the check at 0.9 s would find the human dead.
TEST_F(HumanControllerTest, LostControlShakesOnceAndDiesAfterTheDelay) {
    HumanController* h = MakeHuman();
    Seconds(1);
    h->LostControll(1);
    h->LostControll(0.1f);  // once until reset
    EXPECT_TRUE(h->isLostControll);
    Seconds(0.2f);  // the shake acts in the step's first 0.4 s
    EXPECT_FLOAT_EQ(h->GetConstantForce(kHead)->relativeForce.y, -160);
    Seconds(0.7f);
    EXPECT_FALSE(h->isDied);
    Seconds(0.2f);
    EXPECT_TRUE(h->isDied);
}

// Builds a human whose back thigh lacks a constant force. The force map still has an entry for all
// 14 parts, but GetPart answers null for that key even though the part itself exists and is
// counted in bodyParts.
TEST_F(HumanControllerTest, ForceMapLooksUpPartsAndAnswersAbsentForMissingForces) {
    HumanController* h = MakeHuman(Options().Without({BodyType::UpperLeg, false}));
    EXPECT_EQ(h->dictConstantForceParts.size(), 14u);
    EXPECT_EQ(h->GetPart({BodyType::Hand, false}), Part(h, {BodyType::Hand, false})->gameObject());
    EXPECT_EQ(h->GetPart(kHead), h->gameObject());
    EXPECT_EQ(h->GetPart({BodyType::UpperLeg, false}), nullptr);
    EXPECT_EQ(h->bodyParts.size(), 14u);
    EXPECT_EQ(h->trFootFront.Get(), Part(h, kFootFront));
    // One leg only: thigh 0.8, shin 0.6 and foot 0.35 make 1.75.
    EXPECT_NEAR(h->massLeg, 0.8f + 0.6f + 0.35f, 1e-5);
    ASSERT_TRUE(h->trPointFrontHoldWeapon && h->trPointBackHoldWeapon);
    // Adjacency both ways: the upper body joins the head, both arms and the middle body.
    BaseBodyPartController* upper = Part(h, {BodyType::UpperBody, true});
    EXPECT_EQ(upper->partsConnected.size(), 4u);
    // The head's single neighbour is the upper body, the same joint seen from the other side.
    EXPECT_EQ(Part(h, kHead)->partsConnected.size(), 1u);
    // Walking without that thigh's force still swings the rest.
    Seconds(0.5f);
    h->RunAnimWalk();
    EXPECT_NE(h->GetConstantForce({BodyType::LowerLeg, false})->torque, 0);
}

// Setting the team on one hand must reach the whole human: the controller reports it, the flag
// shows and the layer changes. Choosing None puts the parts back on the layer they were built
// with, 13, and hides the flag.
TEST_F(HumanControllerTest, TeamsMoveTheTreeToTheirLayerAndBack) {
    HumanController* h = MakeHuman(Options().Layer(13));
    BaseBodyPartController* hand = Part(h, {BodyType::Hand, true});
    hand->HumanTeam(TeamLivingType::Yellow);
    EXPECT_EQ(hand->HumanTeam(), TeamLivingType::Yellow);
    EXPECT_EQ(h->GetTeamType(), TeamLivingType::Yellow);
    EXPECT_EQ(hand->gameObject()->layer(), Layers::NameToLayer("TeamYellow"));
    EXPECT_TRUE(h->spriteTeamFlag->enabled());
    hand->HumanTeam(TeamLivingType::None);
    EXPECT_EQ(hand->gameObject()->layer(), 13);
    EXPECT_EQ(h->gameObject()->layer(), 13);
    EXPECT_FALSE(h->spriteTeamFlag->enabled());
}

// The human saves three values, and the third is the death flag. Loading a list that is too short,
// or one whose flag is not a boolean, adds one warning and leaves the human alive; the counts are
// running totals, hence 1 and then 2.
TEST_F(HumanControllerTest, SavedValuesOfTheHuman) {
    HumanController* h = MakeHuman();
    std::vector<ParaValue> values = h->GetParasObject();
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(std::get<bool>(values[0]), false);
    EXPECT_EQ(std::get<std::string>(values[1]), "");
    EXPECT_EQ(std::get<bool>(values[2]), false);
    LogCounter log;
    h->SetParasObject({"False", ""}, Tumbleworks::ModelObjectData{});
    EXPECT_EQ(log.warnings(), 1u);
    h->SetParasObject({"False", "", "maybe"}, Tumbleworks::ModelObjectData{});
    EXPECT_EQ(log.warnings(), 2u);
    EXPECT_FALSE(h->isDied);
    // A valid third value of True makes the loaded human dead.
    h->SetParasObject({"False", "", "True"}, Tumbleworks::ModelObjectData{});
    EXPECT_TRUE(h->isDied);
}

// The point is random, so 20 draws are checked against bounds. Head and hips share the same x
// here, which fixes p.x, and y has to fall between the hip joint at 0.97 and the head centre at
// 1.62.
TEST_F(HumanControllerTest, RandomAimPointLiesBetweenHeadAndHips) {
    HumanController* h = MakeHuman(Options().Unplaced());
    Vector3 a = h->transform()->position(), b = Part(h, {BodyType::LowerBody, true})->transform()->position();
    for (int i = 0; i < 20; ++i) {
        Vector3 p = h->GetRandomPosBody();
        EXPECT_EQ(p.z, 0);
        EXPECT_NEAR(p.x, a.x, 1e-4);
        EXPECT_GE(p.y, b.y - 1e-4);
        EXPECT_LE(p.y, a.y + 1e-4);
    }
}

}  // namespace
