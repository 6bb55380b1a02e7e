/*
 * Builds whole humans from a test table and checks what their body parts share: health, armour,
 * joints, gravity, resizing, saved values, bleeding points and highlight. Parts hang on each other
 * by hinges, and many effects travel along those links, so tests often act on one part and then
 * look at its neighbours or at the human. Some calls take effect at once, while broken joints,
 * contacts and destroyed objects are checked after a physics step. Expected numbers such as masses
 * and starting health belong to the test table, so a change there shows up here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/GameEvents.h"
#include "humans/BaseBodyPartController.h"
#include "humans/ClothesPartController.h"
#include "humans/HumanController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/ModelObjectData.h"
#include "tests/humans/HumanFixture.h"

using namespace Platform;
using namespace Tumbleworks;

namespace {

class BaseBodyPartControllerTest : public Testing::HumanFixture {
protected:
    void SetUp() override {
        HumanFixture::SetUp();
        UseTestTable();
    }
    static constexpr BodyPartKey kArm{BodyType::Arm, true}, kHand{BodyType::Hand, true};
    static constexpr BodyPartKey kThigh{BodyType::UpperLeg, true}, kFoot{BodyType::Foot, true};
    // TomatoMan's rows add up to 7.8.
    static constexpr float kTotalMass = 7.8f;
};

/// A part that counts the effects the base leaves to the materials.
class RecordingPart : public BaseBodyPartController {
public:
    // The overrides do not call the base, so no effect starts; the counters show only that the
    // base reached the hook, and how often.
    int burns = 0, freezes = 0;
    void StartBurn(BaseBodyPartController*) override { ++burns; }
    void Freeze(BaseBodyPartController*) override { ++freezes; }
};

TEST_F(BaseBodyPartControllerTest, LimitsAndBreakValuesFollowHealth) {
    HumanController* h = MakeHuman();
    BaseBodyPartController* thigh = Part(h, kThigh);
    HingeJoint2D* hinge = Hinge(h, kThigh);
    ASSERT_TRUE(thigh && hinge);
    // The template's (-30, 90) open to mid 30 +- 120 at zero health.
    EXPECT_FLOAT_EQ(thigh->defLowerAngle, -30);
    EXPECT_FLOAT_EQ(thigh->defUpperAngle, 90);
    // The default range is 30 plus or minus 60. Zero health doubles the half width to 120, which
    // gives -90 and 150.
    EXPECT_FLOAT_EQ(thigh->maxLowerAngle, -90);
    EXPECT_FLOAT_EQ(thigh->maxUpperAngle, 150);
    EXPECT_FLOAT_EQ(thigh->maxHealth, 100);
    // The limits scale with the mass of the whole human, not of this part: 220 * 7.8 = 1716 and
    // 300 * 7.8 = 2340.
    EXPECT_NEAR(hinge->breakForce(), 220 * kTotalMass, 1e-3);
    EXPECT_NEAR(hinge->breakTorque(), 300 * kTotalMass, 1e-3);

    struct Case {
        float health, stored, lower, upper, share;
    };
    // At health 50 the half width is 60 + 60 * 0.5 = 90, so the limits are -60 and 120 and the
    // break values halve. Stored health is held between -1 and 100, while the share stops at 0, so
    // -1 behaves like 0 for the hinge.
    const Case cases[] = {
        {100, 100, -30, 90, 1}, {50, 50, -60, 120, 0.5f}, {0, 0, -90, 150, 0},
        {-1, -1, -90, 150, 0},  {-5, -1, -90, 150, 0},    {250, 100, -30, 90, 1},
    };
    // The cases run in order on one thigh. The last one, coming after zero and negative health,
    // shows that limits and break values are worked out from the defaults each time: scaling the
    // current values would leave them at 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        thigh->Health(c.health);
        EXPECT_FLOAT_EQ(thigh->Health(), c.stored);
        EXPECT_NEAR(hinge->limits().min, c.lower, 1e-4);
        EXPECT_NEAR(hinge->limits().max, c.upper, 1e-4);
        EXPECT_NEAR(hinge->breakForce(), 220 * kTotalMass * c.share, 1e-2);
        EXPECT_NEAR(hinge->breakTorque(), 300 * kTotalMass * c.share, 1e-2);
    }
    // The root has no hinge: its health is still clamped.
    BaseBodyPartController* head = Part(h, {BodyType::Head, true});
    head->Health(-30);
    EXPECT_FLOAT_EQ(head->Health(), -1);
}

TEST_F(BaseBodyPartControllerTest, DamageGoesToArmourWhileItLasts) {
    HumanController* h = MakeHuman();
    BaseBodyPartController* arm = Part(h, kArm);
    auto* piece = GameObject::Create("vest")->AddComponent<ClothesPartController>();
    piece->currentHealth = 3;
    piece->materialType = MaterialType::Metal;
    arm->ApplyArmor(piece, ClothesType::Armor);
    EXPECT_EQ(arm->GetMaterialObject(), MaterialType::Metal);
    arm->TakeDamage(10, {}, SourceTakeDamage::Bullet);
    // The piece takes the whole hit, 3 - 10 = -7, and the excess of 7 is not passed on, so the arm
    // keeps its 80. With the piece spent, the arm reports its own material again and the next hit
    // costs it 10.
    EXPECT_FLOAT_EQ(piece->currentHealth, -7);
    EXPECT_FLOAT_EQ(arm->Health(), 80);
    EXPECT_EQ(arm->GetMaterialObject(), MaterialType::None);
    arm->TakeDamage(10, {}, SourceTakeDamage::Bullet);
    EXPECT_FLOAT_EQ(arm->Health(), 70);
}

TEST_F(BaseBodyPartControllerTest, ArmourSlotsOfTrousersSuitsAndBoots) {
    HumanController* h = MakeHuman();
    BaseBodyPartController* hips = Part(h, {BodyType::LowerBody, true});
    auto piece = [](const char* name) { return GameObject::Create(name)->AddComponent<ClothesPartController>(); };
    // Held as Ref rather than as raw pointers, because these two objects get destroyed and a Ref
    // can then still be tested.
    Ref<ClothesPartController> armour = piece("armour");
    Ref<ClothesPartController> trousers = piece("trousers");
    hips->ApplyArmor(armour.Get(), ClothesType::Armor);
    hips->ApplyArmor(trousers.Get(), ClothesType::Trousers);
    EXPECT_EQ(hips->armor.Get(), armour);  // trousers sit beside the armour
    EXPECT_EQ(hips->lowerbodyTrousers.Get(), trousers);
    ClothesPartController* suit = piece("suit");
    // A full suit takes the armour slot and also empties the trousers slot, so both earlier pieces
    // have to go.
    hips->ApplyArmor(suit, ClothesType::Full);
    EXPECT_EQ(hips->armor.Get(), suit);
    EXPECT_EQ(hips->lowerbodyTrousers.Get(), nullptr);
    // The slots change at once, but the old objects are checked only after a step, when their
    // destruction has been carried out.
    Step(1);
    EXPECT_FALSE(armour) << "the replaced armour's object is destroyed";
    EXPECT_FALSE(trousers);

    BaseBodyPartController* foot = Part(h, kFoot);
    foot->ApplyArmor(piece("boot"), ClothesType::Boots);
    // Boots switch off the foot's own default collider.
    EXPECT_FALSE(foot->defCollider2D->enabled());
}

TEST_F(BaseBodyPartControllerTest, TearingOffAPartKillsTheHumanUnlessAHandOrAZombie) {
    struct Case {
        ObjectID character;
        BodyPartKey part;
        bool dies;
    };
    const Case cases[] = {
        {ObjectID::TomatoMan, kArm, true},
        {ObjectID::TomatoMan, kHand, false},
        {ObjectID::ZombieMan, {BodyType::LowerLeg, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(VexaFramework::EnumName(c.character) + " " + VexaFramework::EnumName(c.part.bodyType));
        HumanController* h = MakeHuman(Options().Character(c.character));
        BaseBodyPartController* part = Part(h, c.part);
        // Read through the hinge before the break, because the part drops its hinge reference when
        // it is torn off.
        BaseBodyPartController* parent =
            part->hingeJoint2d->connectedBody()->gameObject()->GetComponent<BaseBodyPartController>();
        // Makes sure the force exists beforehand; otherwise the null check after the break would
        // prove nothing.
        ASSERT_NE(h->GetConstantForce(c.part), nullptr);
        // The engine breaks the hinge after a step: any load is above a tiny limit.
        part->hingeJoint2d->SetBreakForce(1e-4f);
        Step(1);
        EXPECT_TRUE(part->isBreaked);
        EXPECT_EQ(h->isDied, c.dies);
        EXPECT_TRUE(h->isBreakedPart);
        EXPECT_EQ(part->hingeJoint2d.Get(), nullptr);
        // The part and its stump leave the balance: their forces are gone and so is the adjacency.
        EXPECT_EQ(h->GetConstantForce(c.part), nullptr);
        EXPECT_EQ(h->GetPart(c.part), nullptr);
        EXPECT_EQ(parent->gameObject()->GetComponent<ConstantForce2D>(), nullptr);
        for (auto& p : part->partsConnected) EXPECT_NE(p.Get(), parent);
        // The part's reference is cleared with the break, while the joint component itself is
        // looked for one step later.
        Step(1);
        EXPECT_FALSE(part->gameObject()->GetComponent<HingeJoint2D>());
        // Removes this human before the next case, so its bodies cannot touch the new one.
        engine->Destroy(h->gameObject());
        Step(1);
    }
}

TEST_F(BaseBodyPartControllerTest, AResumeTearsOffAPartStretchedBeyondItsRestDistance) {
    struct Case {
        float x;
        bool torn;
    };
    // With a rest distance of 1 the limit lies at 1.2 and is exclusive: exactly 1.2 holds, 1.2001
    // tears.
    for (const Case c : {Case{1.2f, false}, Case{1.2001f, true}}) {
        SCOPED_TRACE(c.x);
        HumanController* h = MakeHuman(Options().Unplaced());
        BaseBodyPartController* hand = Part(h, kHand);
        Transform* arm = Part(h, kArm)->transform();
        // The whole body moved so that the arm sits at x = 0; a rest distance of 1 then makes the
        // hand's stretch its x.
        Vector3 armAt = arm->position();
        // The human is moved first, since moving its root carries the hand along; the hand is
        // placed after that. Both end at y = 5, so their distance is purely horizontal. No step
        // runs before the resume event, so the joint cannot pull the hand back.
        h->transform()->SetPosition(h->transform()->position() + Vector3{-armAt.x, 5 - armAt.y, 0});
        hand->defDistaneHingeJointConnected = 1;
        hand->transform()->SetPosition({c.x, 5, 0});
        game->gameEvents->onResumeGame.Invoke();
        EXPECT_EQ(hand->isBreaked, c.torn);
        EXPECT_FALSE(h->isDied) << "a hand is not worth a life";
        engine->Destroy(h->gameObject());
        Step(1);
    }
}

TEST_F(BaseBodyPartControllerTest, AFootCountsEachColliderItTouches) {
    HumanController* h = MakeHuman();
    // Time for the body to settle on the ground. The count of 2 is then one contact for each foot.
    Seconds(0.5f);
    EXPECT_EQ(h->totalFootCollision, 2);
    EXPECT_TRUE(h->IsOnGround());
    // A block under the toes: each foot (they stand side by side) now touches two colliders.
    Vector3 toe = Part(h, kFoot)->transform()->position();
    auto* block = GameObject::Create("block");
    // The block is 0.04 high with its centre at 0.02, so it reaches from y = 0 to 0.04. With two
    // feet on two colliders each, the count becomes 4.
    block->transform()->SetPosition({toe.x + 0.1f, 0.02f, 0});
    block->AddComponent<BoxCollider2D>()->SetSize({0.1f, 0.04f});
    Step(2);
    EXPECT_EQ(h->totalFootCollision, 4);
    // Destroying a touched collider must take its contacts out of the count again, leaving the two
    // with the ground.
    engine->Destroy(block);
    Step(2);
    EXPECT_EQ(h->totalFootCollision, 2);
}

TEST_F(BaseBodyPartControllerTest, GravitySwitchSpreadsOverTheTreeAndKillsWhenSwitchedBackOn) {
    HumanController* h = MakeHuman();
    // Gives the arm a scale unlike the others' 1, so the checks at the end can tell that each part
    // gets its own value back.
    Part(h, kArm)->mRigidbody2D->SetGravityScale(0.5f);
    BaseBodyPartController* hand = Part(h, kHand);
    // Started at the hand, an outer part, so reaching every other part means the switch followed
    // the links through the whole body.
    hand->TurnOffGravityScale();
    for (auto& part : h->bodyParts) {
        EXPECT_TRUE(part->isOffGravity) << part->gameObject()->name;
        EXPECT_FLOAT_EQ(part->GetCurrentGravity(), 0) << part->gameObject()->name;
    }
    hand->ChangeGravity(2);  // ignored while off
    EXPECT_FLOAT_EQ(hand->GetCurrentGravity(), 0);
    // Caching again here would store the zeros now in force, and switching back on would then
    // leave the arm at 0 instead of 0.5.
    hand->TurnOffGravityScale();  // a second switch keeps the cached scales
    EXPECT_FALSE(h->isDied);
    hand->TurnOnGravityScale();
    EXPECT_TRUE(h->isDied);
    for (auto& part : h->bodyParts) EXPECT_FALSE(part->isOffGravity);
    EXPECT_FLOAT_EQ(Part(h, kArm)->GetCurrentGravity(), 0.5f);
    EXPECT_FLOAT_EQ(Part(h, {BodyType::Head, true})->GetCurrentGravity(), 1);
}

// The gravity slider on one part sets the whole joined human; a torn-off part is on its own.
TEST_F(BaseBodyPartControllerTest, TheGravitySliderOnOnePartSetsTheWholeHuman) {
    HumanController* h = MakeHuman();
    Part(h, kHand)->ChangeGravity(0);
    for (auto& part : h->bodyParts) EXPECT_FLOAT_EQ(part->GetCurrentGravity(), 0) << part->gameObject()->name;
    BaseBodyPartController* head = Part(h, {BodyType::Head, true});
    head->ChangeGravity(0.4f);
    for (auto& part : h->bodyParts) EXPECT_FLOAT_EQ(part->GetCurrentGravity(), 0.4f) << part->gameObject()->name;
    BaseBodyPartController* hand = Part(h, kHand);
    // Calls the break handler directly, without a physics step. The hand keeps the 0.4 it had when
    // it came off, while the arm still follows the head to 1.
    hand->OnJointBreak2D(hand->hingeJoint2d.Get());
    head->ChangeGravity(1);
    EXPECT_FLOAT_EQ(hand->GetCurrentGravity(), 0.4f);
    EXPECT_FLOAT_EQ(Part(h, kArm)->GetCurrentGravity(), 1);
}

TEST_F(BaseBodyPartControllerTest, ResizePinAndClear) {
    HumanController* h = MakeHuman();
    BaseBodyPartController* hand = Part(h, kHand);
    BaseBodyPartController* head = Part(h, {BodyType::Head, true});
    // A hand's scale is held between 0.5 and 3, so 10 becomes 3 and 0.2 becomes 0.5. The head's
    // upper bound is wider and lets 10 through.
    hand->Resize(10);
    EXPECT_EQ(hand->transform()->localScale(), (Vector3{3, 3, 3}));
    hand->Resize(0.2f);
    EXPECT_EQ(hand->transform()->localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
    // Flipping makes the x scale negative. Resize has to keep that sign, hence -10 in x, or the
    // part would turn round when resized.
    h->FlipAllPart(false);
    head->Resize(10);
    EXPECT_EQ(head->transform()->localScale(), (Vector3{-10, 10, 10}));
    head->Resize(1);

    hand->Pin(true);
    EXPECT_TRUE(hand->GetStateAction(ActionObjectType::Freeze));
    ASSERT_TRUE(hand->fixedJointPin);
    EXPECT_TRUE(hand->fixedJointPin->enableCollision());
    // A joint without a connected body is fixed to the world, which is what holds a pinned part in
    // place.
    EXPECT_EQ(hand->fixedJointPin->connectedBody(), nullptr);
    // Gravity, resize state and mass are all moved off their starting values, on top of the pin
    // and the 0.5 scale, so Clear has something to undo in each. The mass must return from 9 to
    // the hand's own 0.35.
    hand->ChangeGravity(3);
    hand->ShowResize(true);
    hand->mRigidbody2D->SetMass(9);
    hand->Clear();
    EXPECT_FALSE(hand->fixedJointPin);
    EXPECT_FALSE(hand->GetStateAction(ActionObjectType::Freeze));
    EXPECT_FALSE(hand->GetStateAction(ActionObjectType::Resize));
    EXPECT_FLOAT_EQ(hand->GetCurrentGravity(), 1);
    EXPECT_FLOAT_EQ(hand->GetMassObject(), 0.35f);
    EXPECT_EQ(hand->transform()->localScale(), hand->initScale);
}

TEST_F(BaseBodyPartControllerTest, SavedValuesRoundTripAndRestoreTheExample) {
    HumanController* h =
        MakeHuman(Options().Custom(kThigh, [](GameObject* g) { return g->AddComponent<RecordingPart>(); }));
    auto* thigh = static_cast<RecordingPart*>(Part(h, kThigh));
    // Five leading values and five bleeding points of two coordinates each make 15. The list keeps
    // that length however many points are in use.
    ASSERT_EQ(thigh->GetParasObject().size(), 15u);

    // Index 0 is the torn-off flag, 1 the health and 4 the number of points; x and y pairs follow
    // from index 5. Of the flags at 2 and 3 only the second is set, which gives one StartBurn and
    // no Freeze.
    const std::vector<std::string> saved = {"True", "12.5", "False", "True", "2", "0.1", "0.2", "-0.1",
                                            "0.05", "0",    "0",     "0",    "0", "0",   "0"};
    thigh->SetParasObject(saved, Tumbleworks::ModelObjectData{});
    EXPECT_TRUE(thigh->isBreaked);
    EXPECT_TRUE(h->isDied) << "a torn-off leg kills";
    EXPECT_FLOAT_EQ(thigh->Health(), 12.5f);
    EXPECT_EQ(thigh->burns, 1);
    EXPECT_EQ(thigh->freezes, 0);
    EXPECT_EQ(thigh->cntPosBleeding, 2);
    EXPECT_NEAR(thigh->posTriggerBleedings[0].x, 0.1f, 1e-4);
    EXPECT_NEAR(thigh->posTriggerBleedings[0].y, 0.2f, 1e-4);
    EXPECT_NEAR(thigh->posTriggerBleedings[1].x, -0.1f, 1e-4);
    EXPECT_NEAR(thigh->posTriggerBleedings[1].y, 0.05f, 1e-4);

    std::vector<ParaValue> values = thigh->GetParasObject();
    EXPECT_EQ(std::get<bool>(values[0]), true);
    EXPECT_EQ(std::get<float>(values[1]), 12.5f);
    EXPECT_EQ(std::get<int>(values[4]), 2);
    // The second point's x sits at 5 + 2 * 1 = 7. Index 14 belongs to the unused fifth point and
    // stays 0.
    EXPECT_NEAR(std::get<float>(values[7]), -0.1f, 1e-4);
    EXPECT_EQ(std::get<float>(values[14]), 0.0f);
}

TEST_F(BaseBodyPartControllerTest, HostileSavedValuesLeaveThePartAsItWas) {
    HumanController* h = MakeHuman();
    BaseBodyPartController* thigh = Part(h, kThigh);
    // A list that would be accepted, and that would tear the leg off and set health to 12.5. The
    // cases below spoil it in one place each, apart from the empty list.
    const std::vector<std::string> good = {"True", "12.5", "False", "False", "2", "0.1", "0.2", "-0.1",
                                           "0.05", "0",    "0",     "0",     "0", "0",   "0"};
    auto with = [&](size_t i, std::string v) {
        auto p = good;
        p[i] = std::move(v);
        return p;
    };
    // The first three lists have 0, 14 and 16 values where 15 are needed. The others hold a word
    // that is no bool, numbers that are not finite or too large for a float, and point counts that
    // are above five, negative or not whole.
    std::vector<std::vector<std::string>> hostile = {
        {},
        std::vector<std::string>(good.begin(), good.end() - 1),
        [&] {
            auto p = good;
            p.push_back("0");
            return p;
        }(),
        with(0, "yes"),
        with(1, "nan"),
        with(1, "inf"),
        with(1, "1e40"),
        with(4, "6"),
        with(4, "-1"),
        with(4, "2.5"),
        with(6, "abc"),
        with(14, "-inf"),
    };
    for (size_t i = 0; i < hostile.size(); ++i) {
        SCOPED_TRACE(i);
        LogCounter log;
        // Everything has to be parsed before anything is stored. The fault at index 14 comes after
        // a valid torn-off flag and health, yet neither may reach the part. Each refusal logs
        // exactly one warning.
        thigh->SetParasObject(hostile[i], Tumbleworks::ModelObjectData{});
        EXPECT_EQ(log.warnings(), 1u);
        EXPECT_FALSE(thigh->isBreaked);
        EXPECT_FLOAT_EQ(thigh->Health(), 100);
        EXPECT_EQ(thigh->cntPosBleeding, 0);
    }
    // The flag at index 0 would have killed the human had one of the lists been applied even in
    // part.
    EXPECT_FALSE(h->isDied);
}

TEST_F(BaseBodyPartControllerTest, BleedingPointsStopAtFive) {
    HumanController* h = MakeHuman();
    BaseBodyPartController* arm = Part(h, kArm);
    for (int i = 0; i < 6; ++i) {
        // Points go in as world positions and are stored in the part's local space, which is why
        // the check compares with the local 0.04.
        Vector3 p = arm->transform()->TransformPoint({0, 0.01f * i, 0});
        arm->BleedingEffect({p.x, p.y}, 4, 0.9f);
    }
    // The sixth point, at 0.05, is dropped rather than written over the last slot, so slot 4 still
    // holds the fifth.
    EXPECT_EQ(arm->cntPosBleeding, 5);
    EXPECT_NEAR(arm->posTriggerBleedings[4].y, 0.04f, 1e-4);
}

TEST_F(BaseBodyPartControllerTest, UnsupportedSlotsAnswerDefaultsWithAWarning) {
    HumanController* h = MakeHuman();
    BaseBodyPartController* arm = Part(h, kArm);
    LogCounter log;
    arm->SetTeam(TeamLivingType::Red);
    EXPECT_EQ(arm->GetOffsetHumanHold(), (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(arm->GetAngleOffsetHumanHold(), 0);
    EXPECT_GE(log.warnings(), 2u);
    EXPECT_EQ(log.errors(), 0u);
    // Setting a team on a part does not reach the human, whose team stays None.
    EXPECT_EQ(h->currentTeam, TeamLivingType::None);
    EXPECT_FALSE(arm->IsHumanCanHold());
    EXPECT_EQ(arm->GetCategoryItem(), CategoryItemType::Living);
    // The part answers with its human's identity: the character's id, and the human's object as
    // parent.
    EXPECT_EQ(arm->GetObjectId(), ObjectID::TomatoMan);
    EXPECT_EQ(arm->GetParentObject(), h->gameObject());
}

TEST_F(BaseBodyPartControllerTest, CreationCopiesTheSpriteAndBuildsAHiddenOverlay) {
    HumanController* h = MakeHuman();
    BaseBodyPartController* arm = Part(h, kArm);
    ASSERT_TRUE(arm->textureSprite && arm->mSprite && arm->spriteOrigin);
    EXPECT_NE(arm->textureSprite, arm->spriteOrigin->texture) << "the part paints into its own copy";
    // The pivot is the middle of the texture in whole pixels: 36 / 2 = 18, and 13 / 2 = 6.5
    // becomes 6, where rounding halves up would give 7.
    EXPECT_EQ(arm->texWidth, 13);
    EXPECT_EQ(arm->texHeight, 36);
    EXPECT_EQ(arm->pivotMatrixTexture.x, 6);  // 6.5 to even
    EXPECT_EQ(arm->pivotMatrixTexture.y, 18);
    ASSERT_TRUE(arm->goHighlight);
    EXPECT_FALSE(arm->goHighlight->activeSelf());
    arm->ShowHighLight(Color{0, 0, 1, 1});
    arm->ShowHighLight(Color{1, 0, 0, 1});  // a shown overlay keeps its colour
    EXPECT_TRUE(arm->goHighlight->activeSelf());
    EXPECT_EQ(arm->goHighlight->GetComponent<SpriteRenderer>()->color, (Color{0, 0, 1, 1}));
    arm->HideHighLight();
    EXPECT_FALSE(arm->goHighlight->activeSelf());
}

}  // namespace
