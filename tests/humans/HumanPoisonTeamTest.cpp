/*
 * Checks how poison gas takes hold of a human and kills him, how team changes set the layers of a
 * human and his weapon, and how saved values bring back a hold and a death. The poison tests call
 * InfectPoisonGas and then let game time run, watching scaleForceHead, which falls from 1 to 0
 * over eight seconds, and the momentum of the body, which shows the convulsions. The team and save
 * tests use fake weapons that a human holds, drops and finds again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/ModelObjectData.h"
#include "tests/humans/HumanWeaponFixture.h"

using namespace Platform;
using namespace Tumbleworks;
using Testing::FakeAccessory;
using Testing::FakeHeldObject;

namespace {

class HumanPoisonTeamTest : public Testing::HumanWeaponFixture {
protected:
    /// The sum of m v over the human's bodies: with gravity, damping and every constant force off,
    /// only the poison's impulses change it (the joints' forces cancel inside the body).
    static Vector2 Momentum(HumanController* h) {
        Vector2 p{0, 0};
        for (Rigidbody2D* b : h->gameObject()->GetComponentsInChildren<Rigidbody2D>())
            p = p + b->velocity() * b->mass();
        return p;
    }
};

TEST_F(HumanPoisonTeamTest, PoisonDoesNothingToTheImmuneMaskedDeadOrPoisoned) {
    enum class Why { Immune, Masked, Dead, Poisoned };
    for (Why why : {Why::Immune, Why::Masked, Why::Dead, Why::Poisoned}) {
        SCOPED_TRACE(static_cast<int>(why));
        HumanController* h = MakeHuman();
        if (why == Why::Immune) h->immunePoisonGas = true;
        if (why == Why::Masked) Wear(h, {BodyType::Head, true}, ObjectID::RespiratorMask);
        if (why == Why::Dead) h->Dead();
        // Only the flag is set here, without a real infection, so a head force that stays at 1
        // shows that a second infection starts nothing.
        if (why == Why::Poisoned) h->isInfectPoisonGas = true;
        h->InfectPoisonGas();
        // One second is enough to tell: a human who had really been poisoned would be down to
        // about 0.80 by then.
        Seconds(1);
        EXPECT_FLOAT_EQ(h->scaleForceHead, 1);
        EXPECT_EQ(h->isInfectPoisonGas, why == Why::Poisoned);
        engine->Destroy(h->gameObject());
        Step(1);
    }
}

TEST_F(HumanPoisonTeamTest, PoisonKillsAfterEightSecondsOfGameTime) {
    HumanController* h = MakeHuman();
    h->InfectPoisonGas();
    EXPECT_TRUE(h->isInfectPoisonGas);
    Seconds(4);
    EXPECT_LT(h->scaleForceHead, 1);
    EXPECT_GT(h->scaleForceHead, 0);
    // Four of the eight seconds are half the ease, and 1 - sin(45 degrees) is about 0.29.
    EXPECT_NEAR(h->scaleForceHead, 1 - std::sin(0.5f * 3.14159265f / 2), 0.02f);  // sine out
    Seconds(3.9f);
    EXPECT_FALSE(h->isDied);
    // Poison weakens the head's force and leaves health alone, so at 7.9 s he is still at full
    // health, and at 8.1 s he is dead.
    EXPECT_NEAR(h->Health(), h->maxHealth, 1e-3);
    Seconds(0.2f);
    EXPECT_TRUE(h->isDied);
    EXPECT_FLOAT_EQ(h->scaleForceHead, 0);
    h->InfectPoisonGas();  // marked for good
    EXPECT_TRUE(h->isInfectPoisonGas);
}

TEST_F(HumanPoisonTeamTest, ConvulsionsComeAtMostEveryTenthOfASecondWithinTheirStrength) {
    Physics2D::SetGravity({0, 0});
    HumanController* h = MakeHuman(Options().At({0, 5}).Unplaced());
    for (ConstantForce2D* f : h->gameObject()->GetComponentsInChildren<ConstantForce2D>())
        HumanController::ResetConstanceForce(f);
    Step(1);
    for (Rigidbody2D* b : h->gameObject()->GetComponentsInChildren<Rigidbody2D>()) b->SetDrag(0);
    h->InfectPoisonGas();
    struct Run {
        float frameTime;
        int frames, minGap;
    };
    // At 50 frames a second a jolt needs six frames past the last; below ten frames a second every
    // frame jolts.
    for (Run run : {Run{0.02f, 100, 6}, Run{0.15f, 10, 1}}) {
        SCOPED_TRACE(run.frameTime);
        // Starting last at -100 gives the first jolt a gap of at least 100, so only gaps between
        // two real jolts can bring the minimum down.
        int jolts = 0, last = -100, gap = 1000;
        for (int i = 0; i < run.frames; ++i) {
            Vector2 before = Momentum(h);
            Step(1, run.frameTime);
            Vector2 d = Momentum(h) - before;
            if (std::fabs(d.x) + std::fabs(d.y) < 1e-3f) continue;
            ++jolts;
            gap = std::min(gap, i - last);
            last = i;
            // Five parts, each pushed by at most 15 along each axis.
            EXPECT_LE(std::fabs(d.x), 5 * 15 + 1e-3f);
            EXPECT_LE(std::fabs(d.y), 5 * 15 + 1e-3f);
        }
        EXPECT_GE(gap, run.minGap);
        // With no jolts the gap check would pass on its starting value of 1000. This asks for at
        // least 100 / 7 = 14 jolts in the first run and 10 / 2 = 5 in the second.
        EXPECT_GE(jolts, run.frames / (run.minGap + 1));
    }
}

TEST_F(HumanPoisonTeamTest, PoisonWorksOnceTheMaskIsGone) {
    HumanController* h = MakeHuman();
    FakeAccessory* mask = Wear(h, {BodyType::Head, true}, ObjectID::RespiratorMask);
    h->InfectPoisonGas();
    EXPECT_FALSE(h->isInfectPoisonGas);
    engine->Destroy(mask->gameObject());
    // The frame lets the mask go before the next infection, which then works although the first
    // attempt was refused.
    Step(1);
    h->InfectPoisonGas();
    EXPECT_TRUE(h->isInfectPoisonGas);
}

TEST_F(HumanPoisonTeamTest, TheHeldWeaponFollowsTheTeamLayer) {
    const int yellow = Layers::NameToLayer(VexaFramework::LayermaskConfig::Layer_TeamYellow);
    const int red = Layers::NameToLayer(VexaFramework::LayermaskConfig::Layer_TeamRed);
    HumanController* h = MakeHuman();
    FakeHeldObject* w = Weapon();
    h->HoldWeapon(w->mRigidbody2D.Get());
    h->ChangeTeam(TeamLivingType::Yellow);
    EXPECT_EQ(w->gameObject()->layer(), yellow);
    EXPECT_EQ(h->gameObject()->layer(), yellow);
    // Leaving a team goes back to the layer the human was first given, and the held weapon follows
    // him there.
    h->ChangeTeam(TeamLivingType::None);
    EXPECT_EQ(w->gameObject()->layer(), h->initLayer);
    EXPECT_EQ(h->gameObject()->layer(), h->initLayer);

    // Picked up after a change, a weapon takes the team's layer with the human's.
    h->DropWeapon();
    h->ChangeTeam(TeamLivingType::Red);
    FakeHeldObject* second = Weapon(ObjectID::Katana);
    h->HoldWeapon(second->mRigidbody2D.Get());
    EXPECT_EQ(second->pickupLayer, red);
    EXPECT_EQ(second->gameObject()->layer(), red);
}

TEST_F(HumanPoisonTeamTest, SavedValuesRestoreTheHold) {
    GameplayMgr* field = MakeField();
    HumanController* h = MakeHuman();
    FakeHeldObject* w = Weapon();
    field->AddObjectToList(w->gameObject(), std::nullopt);
    h->HoldWeapon(w->mRigidbody2D.Get());
    std::vector<ParaValue> saved = h->GetParasObject();
    ASSERT_EQ(saved.size(), 3u);
    h->DropWeapon();

    HumanController* loaded = MakeHuman(Options().At({3, 0}).Layer(11));
    loaded->SetParasObject({"True", w->gameObject()->name, "False"}, ModelObjectData{});
    EXPECT_EQ(loaded->holdingWeapon.Get(), w->gameObject());
    EXPECT_FALSE(loaded->isDied);

    HumanController* missing = MakeHuman(Options().At({-3, 0}).Layer(12));
    // A name that matches nothing leaves the hand empty, but the third value is still applied and
    // he is dead.
    missing->SetParasObject({"True", "NoSuchThing", "True"}, ModelObjectData{});
    EXPECT_FALSE(missing->IsHoldingWeapon());
    EXPECT_TRUE(missing->isDied);
}

}  // namespace
