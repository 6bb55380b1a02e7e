/*
 * Exercises a human that fights by itself: how it chooses a target, which arm torques it swings
 * with, and what it sends to the weapon and accessories it carries. The tests put humans on the
 * field's living list, arm them with counting fakes and call AutoAttack, whose first tick runs
 * inside that call, so radius, team and weapon must be set beforehand. Later ticks and re-armed
 * swings are reached by advancing simulated time. The swing side is kept in isAddForceBackToHand,
 * which each punch or gun swing reads and then flips. Tests that loop over cases clear the list
 * and destroy their objects before the next case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/routine/Routines.h"
#include "tests/humans/HumanWeaponFixture.h"

using namespace Platform;
using namespace Tumbleworks;
using Testing::FakeAccessory;
using Testing::FakeAutoWeapon;
using Testing::FakeHeldObject;
using Testing::FakeThrownWeapon;

namespace {

class HumanAutoAttackTest : public Testing::HumanWeaponFixture {
protected:
    void SetUp() override {
        HumanWeaponFixture::SetUp();
        // The field must exist before Living is called, because Living appends to its
        // livingObjects.
        field = MakeField();
    }
    /// A human placed on the field's list of living things.
    HumanController* Living(float x, TeamLivingType team = TeamLivingType::None, int layer = 10) {
        HumanController* h = MakeHuman(Options().At({x, 0}).Layer(layer));
        field->livingObjects.emplace_back(h->gameObject());
        // None skips ChangeTeam, so such a human keeps the team it was built with.
        if (team != TeamLivingType::None) h->ChangeTeam(team);
        return h;
    }
    /// A weapon of that category in the human's hands.
    template <class T = FakeHeldObject>
    T* Arm(HumanController* h, CategoryItemType category = CategoryItemType::Explosive,
           ObjectID id = ObjectID::Grenade) {
        Vector3 p = h->transform()->position();
        T* w = Weapon<T>(id, {p.x + 0.5f, p.y - 0.6f});
        // The category is overwritten before HoldWeapon, so the human already sees the case's
        // category when it takes the weapon. The ObjectID is not changed to match.
        w->category = category;
        h->HoldWeapon(w->mRigidbody2D.Get());
        return w;
    }
    static float Torque(HumanController* h, BodyType type, bool front) {
        ConstantForce2D* f = h->GetConstantForce({type, front});
        // A missing force gives NaN, which equals nothing, so the comparison fails with a message
        // instead of dereferencing null.
        return f ? f->torque : NAN;
    }
    GameplayMgr* field = nullptr;
};

TEST_F(HumanAutoAttackTest, TargetsByTeam) {
    using T = TeamLivingType;
    struct Case {
        T self, other;
        bool targets;
    };
    // Only a shared colour spares the other human. None does not count as a team, so two None
    // humans fight although their values are equal.
    const Case cases[] = {{T::Red, T::Red, false}, {T::Red, T::Green, true}, {T::Red, T::None, true},
                          {T::None, T::Red, true}, {T::None, T::None, true}, {T::Green, T::Yellow, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(VexaFramework::EnumName(c.self) + " against " + VexaFramework::EnumName(c.other));
        HumanController* a = Living(0, c.self, 10);
        HumanController* b = Living(2, c.other, 11);
        FakeHeldObject* w = Arm(a);
        a->AutoAttack(true);
        // The loop's first tick runs at once: a target gets HoldActive, none StopHoldActive.
        EXPECT_EQ(w->holdActives, c.targets ? 2 : 1);
        EXPECT_EQ(w->stopHoldActives, c.targets ? 0 : 1);
        EXPECT_EQ(w->actives, 1);
        a->AutoAttack(false);
        // Entries for humans about to be destroyed must not stay on the list, or the next case's
        // target search would meet them.
        field->livingObjects.clear();
        engine->Destroy(a->gameObject());
        engine->Destroy(b->gameObject());
        engine->Destroy(w->gameObject());
        Step(1);
    }
}

TEST_F(HumanAutoAttackTest, NeverItselfAndTheRadiusIsInclusive) {
    HumanController* a = Living(0);
    FakeHeldObject* w = Arm(a);
    a->AutoAttack(true);
    // The human is on the list too, at distance 0 from itself. The StopHoldActive shows that it
    // was passed over and no target was found.
    EXPECT_EQ(w->stopHoldActives, 1);  // alone on the field
    a->AutoAttack(false);

    HumanController* b = Living(2.5f, TeamLivingType::None, 11);
    // The radius is measured from the actual positions rather than written as 2.5, so it equals
    // the distance and only an inclusive comparison finds the target.
    a->currentRadiusAttack = Vector2::Distance({a->transform()->position().x, a->transform()->position().y},
                                               {b->transform()->position().x, b->transform()->position().y});
    // The first run already left counts on this weapon, so the second run is checked by the
    // difference.
    int before = w->holdActives;
    a->AutoAttack(true);
    EXPECT_EQ(w->holdActives, before + 2);  // the start's, and the target's
    EXPECT_TRUE(a->goRangeAttack->activeSelf());
    EXPECT_FLOAT_EQ(a->goRangeAttack->transform()->localScale().x, a->currentRadiusAttack);
    EXPECT_TRUE(AllParts(a, ActionObjectType::AutoAttack, true));
    EXPECT_TRUE(a->isWalking);
}

TEST_F(HumanAutoAttackTest, TurnsToATargetAtItsOwnX) {
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "facing right" : "facing left");
        HumanController* a = Living(0, TeamLivingType::None, 10);
        // The left-facing case starts with a negative x scale, so it shows that an equal x does
        // not flip the human back and forth.
        if (!right) a->FlipAllPart(false);
        HumanController* b = Living(0, TeamLivingType::None, 11);
        a->AutoAttack(true);
        // Facing right with the target not to the right: it turns left; facing left it stays.
        EXPECT_LT(a->transform()->localScale().x, 0);
        a->AutoAttack(false);
        field->livingObjects.clear();
        engine->Destroy(a->gameObject());
        engine->Destroy(b->gameObject());
        Step(1);
    }
}

TEST_F(HumanAutoAttackTest, HandActionByCategory) {
    using C = CategoryItemType;
    enum class Action { Punch, Swing, Rest };
    struct Case {
        const char* name;
        std::optional<C> category;
        Action action;
    };
    const Case cases[] = {{"unarmed", std::nullopt, Action::Punch},
                          {"stabbing", C::Stabbing, Action::Punch},
                          {"firearm", C::FireArm, Action::Swing},
                          {"explosive", C::Explosive, Action::Rest}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HumanController* h = Living(0);
        FakeHeldObject* w = c.category ? Arm(h, *c.category) : nullptr;
        if (w) w->mRigidbody2D->SetMass(2);
        // Torques scale with mass. The pair marked false carries the weapon: 0.85 + 2 = 2.85 when
        // armed, so its hand punches with 2.85 * 15 = 42.75, against 0.85 * 15 = 12.75 unarmed.
        // The other pair uses 0.85 in every case.
        const float mh = 0.85f, mw = mh + (w ? 2.0f : 0.0f);
        // A leftover torque is planted so that the resting case proves the hands are cleared, not
        // merely left untouched.
        h->GetConstantForce({BodyType::Hand, false})->torque = 99;
        h->AutoAttack(true);  // the first swing is the front side's (isAddForceBackToHand starts false)
        // A punch or a gun swing flips the flag to true, while resting leaves it false; the !=
        // covers both outcomes in one check.
        EXPECT_TRUE(h->isAddForceBackToHand != (c.action == Action::Rest));
        switch (c.action) {
            case Action::Punch:
                EXPECT_FLOAT_EQ(Torque(h, BodyType::Hand, false), mw * 15);
                EXPECT_FLOAT_EQ(Torque(h, BodyType::Arm, false), mw * 40);
                EXPECT_FLOAT_EQ(Torque(h, BodyType::Hand, true), mh * 8);
                EXPECT_FLOAT_EQ(Torque(h, BodyType::Arm, true), mh * -8);
                break;
            case Action::Swing:
                EXPECT_FLOAT_EQ(Torque(h, BodyType::Hand, false), mw * 8);
                EXPECT_FLOAT_EQ(Torque(h, BodyType::Arm, false), mw * 8);
                EXPECT_FLOAT_EQ(Torque(h, BodyType::Hand, true), mh * 6);
                EXPECT_FLOAT_EQ(Torque(h, BodyType::Arm, true), mh * -6);
                break;
            case Action::Rest:
                for (BodyType t : {BodyType::Hand, BodyType::Arm})
                    for (bool front : {true, false}) EXPECT_FLOAT_EQ(Torque(h, t, front), 0);
                break;
        }
        h->AutoAttack(false);
        field->livingObjects.clear();
        engine->Destroy(h->gameObject());
        if (w) engine->Destroy(w->gameObject());
        Step(1);
    }
}

// Calls the swing methods directly, without the attack loop, so every later change of torque comes
// from a swing's own delayed re-arming.
TEST_F(HumanAutoAttackTest, SwingTablesAndTheirReArming) {
    HumanController* h = MakeHuman();
    FakeHeldObject* w = Arm(h, CategoryItemType::FireArm);
    w->mRigidbody2D->SetMass(2);
    const float mh = 0.85f, mw = 2.85f;
    EXPECT_FLOAT_EQ(h->GetTotalMassHand(), mh);
    EXPECT_FLOAT_EQ(h->GetTotalMassHandHoldWeapon(), mw);
    // A factor other than 1 tells the two tables apart: punches are multiplied by it and gun
    // swings are not. The hand that holds the weapon gets 2.85 * 8 * 2 = 45.6 from the back side's
    // punch but 2.85 * 6 = 17.1 from the back side's gun swing.
    h->scaleForceHandAnim = 2;

    // The back side's punch (factor k applies), then the front side's.
    h->isAddForceBackToHand = true;
    h->HandAttackAnim();
    EXPECT_FALSE(h->isAddForceBackToHand);
    EXPECT_FLOAT_EQ(Torque(h, BodyType::Hand, false), mw * 8 * 2);
    EXPECT_FLOAT_EQ(Torque(h, BodyType::Arm, false), mw * -8 * 2);
    EXPECT_FLOAT_EQ(Torque(h, BodyType::Hand, true), mh * 15 * 2);
    EXPECT_FLOAT_EQ(Torque(h, BodyType::Arm, true), mh * 40 * 2);
    // The two waits bracket the delay: 1.46 s is still before the re-arming and 1.52 s is past it.
    // The gun swings below are bracketed the same way around 1 s and 0.8 s.
    Seconds(1.46f);
    EXPECT_FLOAT_EQ(Torque(h, BodyType::Hand, false), mw * 8 * 2);
    Seconds(0.06f);  // re-armed after 1.5 s: the front side's punch
    EXPECT_FLOAT_EQ(Torque(h, BodyType::Hand, false), mw * 15 * 2);
    EXPECT_FLOAT_EQ(Torque(h, BodyType::Arm, true), mh * -8 * 2);

    // Gun swings (no factor k), re-armed as a punch after 1 s or 0.8 s.
    h->isAddForceBackToHand = true;
    h->HandHoldGunAttackAnim();
    EXPECT_FLOAT_EQ(Torque(h, BodyType::Hand, false), mw * 6);
    EXPECT_FLOAT_EQ(Torque(h, BodyType::Arm, false), mw * -6);
    EXPECT_FLOAT_EQ(Torque(h, BodyType::Hand, true), mh * 8);
    EXPECT_FLOAT_EQ(Torque(h, BodyType::Arm, true), mh * 8);
    Seconds(0.96f);
    EXPECT_FLOAT_EQ(Torque(h, BodyType::Hand, false), mw * 6);
    Seconds(0.06f);
    // The back side's gun swing left the flag false, so the punch that follows is the front
    // side's, with 15 rather than 8.
    EXPECT_FLOAT_EQ(Torque(h, BodyType::Hand, false), mw * 15 * 2);

    h->isAddForceBackToHand = false;
    h->HandHoldGunAttackAnim();  // the front side's swing
    EXPECT_FLOAT_EQ(Torque(h, BodyType::Hand, false), mw * 8);
    EXPECT_FLOAT_EQ(Torque(h, BodyType::Arm, true), mh * -6);
    Seconds(0.76f);
    // A new swing has to replace the pending re-arming. The punch re-armed at about 1.5 s would
    // otherwise fire again at about 3 s, inside this wait, and leave a doubled torque here.
    EXPECT_FLOAT_EQ(Torque(h, BodyType::Hand, false), mw * 8);
    Seconds(0.06f);
    // The front side's swing left the flag true, so this punch is the back side's: 22.8 becomes
    // 45.6.
    EXPECT_FLOAT_EQ(Torque(h, BodyType::Hand, false), mw * 8 * 2);

    // Facing left mirrors every torque.
    h->FlipAllPart(false);
    h->isAddForceBackToHand = true;
    h->HandAttackAnim();
    EXPECT_FLOAT_EQ(Torque(h, BodyType::Hand, false), -mw * 8 * 2);
    h->ResetHandAnim();
    EXPECT_FLOAT_EQ(Torque(h, BodyType::Hand, false), 0);
    // Two seconds outlast the longest delay, 1.5 s, so a torque still at 0 means the reset also
    // cancelled the pending punch.
    Seconds(2);
    EXPECT_FLOAT_EQ(Torque(h, BodyType::Hand, false), 0);
}

TEST_F(HumanAutoAttackTest, TheSwingSideCarriesAcrossLoops) {
    HumanController* h = Living(0);
    h->AutoAttack(true);
    EXPECT_TRUE(h->isAddForceBackToHand);
    Seconds(0.52f);  // the second tick
    // The first tick flipped the flag to true and the second flips it back to false. Stopping does
    // not flip it, so the next start swings the front side and leaves true again.
    EXPECT_FALSE(h->isAddForceBackToHand);
    h->AutoAttack(false);
    h->AutoAttack(true);  // a new loop swings the side the last swing left
    EXPECT_TRUE(h->isAddForceBackToHand);
    EXPECT_FLOAT_EQ(Torque(h, BodyType::Hand, false), 0.85f * 15);
}

TEST_F(HumanAutoAttackTest, AThrownWeaponLeavesTheHandAtOnAndOff) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        HumanController* h = Living(0);
        FakeThrownWeapon* w = Arm<FakeThrownWeapon>(h, CategoryItemType::Stabbing, ObjectID::Aquila);
        // Switching off throws as well: either call makes the human let go of a weapon of this
        // kind, and no attack loop is left running.
        h->AutoAttack(on);
        ASSERT_EQ(w->throws.size(), 1u);
        // The throw is given the human's x scale, whose sign is the way he faces.
        EXPECT_FLOAT_EQ(w->throws[0], h->transform()->localScale().x);
        EXPECT_FALSE(h->IsHoldingWeapon());
        EXPECT_EQ(w->drops, 1);
        EXPECT_NEAR(Part(h, {BodyType::Hand, false})->mRigidbody2D->velocity().x, 5, 1e-4);
        EXPECT_TRUE(AllParts(h, ActionObjectType::AutoAttack, false));  // the marks are left alone
        EXPECT_FALSE(Routines::IsRunning(h->corouAutoAttack));
        field->livingObjects.clear();
        engine->Destroy(h->gameObject());
        engine->Destroy(w->gameObject());
        Step(1);
    }
}

TEST_F(HumanAutoAttackTest, ADeadHumanIsMarkedButDoesNotFight) {
    HumanController* h = Living(0);
    // Death comes first, so the call still marks the body parts but starts neither the range
    // display nor the loop.
    h->Dead();
    h->AutoAttack(true);
    EXPECT_TRUE(AllParts(h, ActionObjectType::AutoAttack, true));
    EXPECT_FALSE(h->goRangeAttack->activeSelf());
    EXPECT_FALSE(Routines::IsRunning(h->corouAutoAttack));
}

TEST_F(HumanAutoAttackTest, AccessoriesAndAutoActingWeaponsAreSwitched) {
    HumanController* h = Living(0);
    FakeAccessory* jet = Wear(h, {BodyType::MiddleBody, true}, ObjectID::JetPack);
    FakeAccessory* blaster = Wear(h, {BodyType::Head, true}, ObjectID::CameraBlast);
    h->PickWeaponNearest(HumanController::kPickRadius);  // the jetpack takes off
    ASSERT_TRUE(h->isUsingJetpack);
    FakeAutoWeapon* book = Arm<FakeAutoWeapon>(h, CategoryItemType::FireArm, ObjectID::Magicbook);

    h->AutoAttack(true);
    EXPECT_FALSE(h->isWalking);  // flying, not walking
    EXPECT_EQ(jet->autoAttacksOn, 1);
    EXPECT_EQ(blaster->actives, 1);
    EXPECT_EQ(blaster->holdActives, 1);
    EXPECT_EQ(book->autoAttacksOn, 1);
    // A weapon that attacks by itself is handed AutoAttack instead of the single Active an
    // ordinary weapon gets.
    EXPECT_EQ(book->actives, 0);

    h->AutoAttack(false);
    EXPECT_EQ(book->autoAttacksOff, 1);
    EXPECT_GE(book->stopHoldActives, 1);
    EXPECT_EQ(blaster->deactives, 1);
    EXPECT_EQ(blaster->stopHoldActives, 1);
    EXPECT_EQ(jet->deactives, 1);

    // Death and disabling let go of a weapon that acts by itself, not of one held in the hand.
    h->Dead();
    EXPECT_EQ(book->drops, 1);
    HumanController* other = Living(3, TeamLivingType::None, 11);
    FakeHeldObject* knife = Arm(other, CategoryItemType::Stabbing, ObjectID::Knife);
    other->gameObject()->SetActive(false);
    EXPECT_EQ(knife->drops, 0);
    other->gameObject()->SetActive(true);
    FakeAutoWeapon* bolt = Weapon<FakeAutoWeapon>(ObjectID::ThunderBolt);
    HumanController* third = Living(-3, TeamLivingType::None, 12);
    // Held without Arm, so the weapon's category is not overwritten before the disable makes the
    // human drop it.
    third->HoldWeapon(bolt->mRigidbody2D.Get());
    third->gameObject()->SetActive(false);
    EXPECT_EQ(bolt->drops, 1);
}

TEST_F(HumanAutoAttackTest, NoPunchAfterADisableAndEnable) {
    HumanController* h = Living(0);
    h->AutoAttack(true);
    h->gameObject()->SetActive(false);
    h->gameObject()->SetActive(true);
    // Zeroing after the enable means that any torque seen later must come from a loop or re-arming
    // that survived the disable. Three seconds cover the 1.5 s punch delay twice.
    for (BodyType t : {BodyType::Hand, BodyType::Arm})
        for (bool front : {true, false}) h->GetConstantForce({t, front})->torque = 0;
    Seconds(3);
    for (BodyType t : {BodyType::Hand, BodyType::Arm})
        for (bool front : {true, false}) EXPECT_FLOAT_EQ(Torque(h, t, front), 0);
}

}  // namespace
