/*
 * Checks how a human picks up, holds, aims and drops weapons, and how it puts on accessories.
 * Cases build a human with MakeHuman, lay counting fakes near it, call the human's own methods,
 * then read both sides: joints, flags and stored references on the human, call counters on the
 * fake. A weapon passes from HoldWeapon or a nearest search through StartAimTarget, AimTarget and
 * StopAimTarget to DropWeapon, and the expectations follow that order. Some effects of destroying
 * objects or joints are read after a Step, so moving such a check before its Step changes what is
 * tested.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/GeneralVariables.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/RelativeJoint2D.h"
#include "platform/physics/TargetJoint2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Routines.h"
#include "platform/tween/Tweens.h"
#include "tests/humans/HumanWeaponFixture.h"

using namespace Platform;
using namespace Tumbleworks;
using Testing::FakeAccessory;
using Testing::FakeAutoWeapon;
using Testing::FakeHeldObject;
using Testing::FakeTwoHandWeapon;

namespace {

class HumanWeaponTest : public Testing::HumanWeaponFixture {
protected:
    // The flag of a key tells the two limbs of a pair apart: false is the back hand, true the
    // front one. The head and middle body are looked up with true.
    static constexpr BodyPartKey kHead{BodyType::Head, true}, kMiddle{BodyType::MiddleBody, true};
    static constexpr BodyPartKey kHandBack{BodyType::Hand, false}, kHandFront{BodyType::Hand, true};

    /// A human facing right, or turned to face left.
    HumanController* Facing(bool right) {
        // MakeHuman gives a human that already faces right, so a flip is needed for the left case
        // alone.
        HumanController* h = MakeHuman();
        if (!right) h->FlipAllPart(false);
        return h;
    }
};

// Compares x and y separately with an absolute tolerance of 0.0001. The checks are non-fatal, so a
// case goes on and reports further mismatches, each labelled with `what`.
void ExpectNear(Vector2 a, Vector2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
}

// Runs five kinds of weapon in both facings, ten full rounds of hold, refuse a second weapon, and
// drop.
TEST_F(HumanWeaponTest, HoldingByFacingAndKindOfWeapon) {
    enum class Kind { OneHand, Upright, TwoHand, AutoActing, Staff };
    // `joints` is the expected size of jointConnectWeapons after the pick-up; `handler` tells
    // whether the human is expected to subscribe to the weapon's onDestroyThis.
    struct Case {
        const char* name;
        Kind kind;
        size_t joints;
        bool handler;
    };
    // The joint count and the handler vary independently: the staff has a joint but no handler,
    // while the auto-acting weapon has neither.
    const Case cases[] = {{"one hand", Kind::OneHand, 1, true},
                          {"upright", Kind::Upright, 1, true},
                          {"two hands", Kind::TwoHand, 2, true},
                          {"auto-acting", Kind::AutoActing, 0, false},
                          {"staff", Kind::Staff, 1, false}};
    for (bool right : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (right ? " facing right" : " facing left"));
            HumanController* h = Facing(right);
            // Mirrors the expected anchors on both axes, not just x: the front anchor (0.3, 0.05)
            // becomes (-0.3, -0.05) when facing left.
            const float s = right ? 1.0f : -1.0f;
            // The auto-acting weapon and the staff share one fake class and differ in their ID, so
            // the ID is what leads to no joint for one and a relative joint for the other.
            FakeHeldObject* w = c.kind == Kind::TwoHand      ? Weapon<FakeTwoHandWeapon>()
                                : c.kind == Kind::AutoActing ? Weapon<FakeAutoWeapon>(ObjectID::ThunderBolt)
                                : c.kind == Kind::Staff      ? Weapon<FakeAutoWeapon>(ObjectID::WukongStaff)
                                                             : Weapon();
            w->vertical = c.kind == Kind::Upright;
            // Taken before the hold because an auto-acting weapon must still be at this spot
            // afterwards.
            const Vector3 before = w->transform()->position();
            h->HoldWeapon(w->mRigidbody2D.Get());

            ASSERT_TRUE(h->IsHoldingWeapon());
            EXPECT_TRUE(h->isHoldWeapon);
            EXPECT_EQ(w->pickups, 1);
            EXPECT_EQ(w->pickupLayer, h->gameObject()->layer());
            // Fatal on purpose, since scales[0] is read next; it also proves that a pick-up sets
            // the scale exactly once.
            ASSERT_EQ(w->scales.size(), 1u);
            // The facing lands in a different half of the pair. Facing left, an upright weapon
            // gets (true, false) and the other kinds get (false, true).
            if (c.kind == Kind::Upright) EXPECT_EQ(w->scales[0], std::make_pair(true, right));
            else EXPECT_EQ(w->scales[0], std::make_pair(right, true));
            // Stops the case before the indexed reads of jointConnectWeapons below, which would
            // run past the end if a joint were not made.
            ASSERT_EQ(h->jointConnectWeapons.size(), c.joints);
            EXPECT_EQ(w->onDestroyThis.Count(), c.handler ? 1 : 0);
            EXPECT_TRUE(AllParts(h, ActionObjectType::Active, true));

            const Vector2 offset = w->GetOffsetHumanHold();
            const Vector3 grip = h->trPointBackHoldWeapon->position();
            const Vector3 at = w->transform()->position();
            if (c.kind == Kind::AutoActing) {
                ExpectNear({at.x, at.y}, {before.x, before.y}, "not placed at the hand");
            } else {
                // Placed at the grip plus the offset as it is, while the anchors follow the facing.
                ExpectNear({at.x, at.y}, {grip.x + offset.x, grip.y + offset.y}, "placement");
            }
            // The staff hangs on a relative joint with a zero offset. Its force limit of 1000000
            // against a torque limit of 1 keeps it at the hand while letting its rotation give way
            // easily.
            if (c.kind == Kind::Staff) {
                auto* rel = dynamic_cast<RelativeJoint2D*>(h->jointConnectWeapons[0].Get());
                ASSERT_NE(rel, nullptr);
                EXPECT_FLOAT_EQ(rel->maxTorque(), 1);
                EXPECT_FLOAT_EQ(rel->maxForce(), 1000000);
                EXPECT_FALSE(rel->autoConfigureOffset());
                ExpectNear(rel->linearOffset(), {0, 0}, "staff offset");
                EXPECT_EQ(rel->connectedBody(), Part(h, kHandBack)->mRigidbody2D.Get());
            } else if (c.joints > 0) {
                // Index 0 is the back hand's joint. It sits on the weapon, so `anchor` is in the
                // weapon's space and changes sign with the facing, while `connectedAnchor` is in
                // the hand's space and stays (0, -0.29).
                auto* fixed = dynamic_cast<FixedJoint2D*>(h->jointConnectWeapons[0].Get());
                ASSERT_NE(fixed, nullptr);
                EXPECT_TRUE(fixed->enableCollision());
                EXPECT_FALSE(fixed->autoConfigureConnectedAnchor());
                EXPECT_EQ(fixed->connectedBody(), Part(h, kHandBack)->mRigidbody2D.Get());
                ExpectNear(fixed->connectedAnchor(), {0, -0.29f}, "back grip");
                ExpectNear(fixed->anchor(), {s * offset.x, s * offset.y}, "back anchor");
            }
            if (c.kind == Kind::TwoHand) {
                // The front hand's joint comes second and is a hinge, so that hand can turn about
                // its grip while the back hand stays fixed. The order of the list matters to these
                // checks.
                auto* hinge = dynamic_cast<HingeJoint2D*>(h->jointConnectWeapons[1].Get());
                ASSERT_NE(hinge, nullptr);
                EXPECT_EQ(hinge->connectedBody(), Part(h, kHandFront)->mRigidbody2D.Get());
                ExpectNear(hinge->connectedAnchor(), {0, -0.29f}, "front grip");
                ExpectNear(hinge->anchor(), {s * 0.3f, s * 0.05f}, "front anchor");
            }

            // A second weapon is refused while one is held.
            FakeHeldObject* other = Weapon(ObjectID::Katana, {-0.5f, 1});
            h->HoldWeapon(other->mRigidbody2D.Get());
            EXPECT_EQ(other->pickups, 0);

            // Started so that the drop has a running attack routine to end; otherwise the
            // IsRunning check below would prove nothing.
            h->AutoAttack(true);
            h->DropWeapon();
            EXPECT_FALSE(h->IsHoldingWeapon());
            EXPECT_EQ(w->drops, 1);
            EXPECT_GE(w->stopHoldActives, 1);
            // The drop must also unsubscribe, or destroying a weapon already let go would still
            // call into this human.
            EXPECT_EQ(w->onDestroyThis.Count(), 0);
            EXPECT_TRUE(h->jointConnectWeapons.empty());
            EXPECT_TRUE(AllParts(h, ActionObjectType::Active, false));
            EXPECT_FALSE(Routines::IsRunning(h->corouAutoAttack));
            // The human's list is empty at once, but the joint components on the weapon are looked
            // for after a step.
            Step(1);
            EXPECT_TRUE(w->gameObject()->GetComponents<Joint2D>().empty());
            // All rounds share one scene, so leftovers would lie in the way of the next human and
            // its weapon.
            engine->Destroy(h->gameObject());
            engine->Destroy(w->gameObject());
            engine->Destroy(other->gameObject());
            Step(1);
        }
}

// Uses a two-handed weapon so that both joints have to be cleared. No DropWeapon is called: the
// destruction of the weapon alone must reset the human's state.
TEST_F(HumanWeaponTest, AHeldWeaponDestroyedEmptiesTheHands) {
    HumanController* h = MakeHuman();
    FakeTwoHandWeapon* w = Weapon<FakeTwoHandWeapon>();
    h->HoldWeapon(w->mRigidbody2D.Get());
    engine->Destroy(w->gameObject());
    Step(1);
    EXPECT_FALSE(h->IsHoldingWeapon());
    EXPECT_FALSE(h->isHoldWeapon);
    EXPECT_TRUE(h->jointConnectWeapons.empty());
    EXPECT_TRUE(AllParts(h, ActionObjectType::Active, false));
    EXPECT_EQ(errors(), 0u);
}

TEST_F(HumanWeaponTest, PickUpTakesTheNearestFreeWeapon) {
    HumanController* h = MakeHuman();
    // The nearest is frozen; of the two others, equally near, the first found stays.
    FakeHeldObject* frozen = Weapon(ObjectID::Knife, {0.15f, 1.5f});
    frozen->dictStatusActions.Set(ActionObjectType::Freeze, true);
    FakeHeldObject* first = Weapon(ObjectID::Katana, {0.5f, 1.0f});
    FakeHeldObject* twin = Weapon(ObjectID::Axe, {-0.5f, 1.0f});
    FakeHeldObject* far = Weapon(ObjectID::Pike, {0.6f, 0.4f});
    FakeHeldObject* outside = Weapon(ObjectID::Pistol, {1.2f, 1.5f});

    // The weapons are already in reach, so the pause alone explains the empty hands; the same call
    // succeeds once the flag is cleared.
    game->generalVariables->isPauseGame = true;
    h->PickWeaponNearest(HumanController::kPickRadius);
    EXPECT_FALSE(h->IsHoldingWeapon());
    game->generalVariables->isPauseGame = false;

    h->PickWeaponNearest(HumanController::kPickRadius);
    ASSERT_TRUE(h->IsHoldingWeapon());
    // The cast reports the two in the order they were made; the mirror image is no nearer.
    EXPECT_EQ(h->holdingWeapon.Get(), first->gameObject());
    // One sum covers the four weapons not chosen, since a pick-up of any of them would make it
    // positive.
    EXPECT_EQ(frozen->pickups + far->pickups + outside->pickups + twin->pickups, 0);
}

// The jetpack is worn rather than held, yet it is driven by the weapon calls: a nearest search
// that finds no weapon turns it on, and DropWeapon turns it off.
TEST_F(HumanWeaponTest, AWornJetpackStartsAtAPickUpAndStopsAtEveryDrop) {
    HumanController* h = MakeHuman();
    FakeAccessory* jet = Wear(h, kMiddle, ObjectID::JetPack);
    h->PickWeaponNearest(HumanController::kPickRadius);  // no weapon in reach
    EXPECT_EQ(jet->actives, 1);
    EXPECT_EQ(jet->holdActives, 1);
    EXPECT_TRUE(h->isUsingJetpack);
    EXPECT_TRUE(AllParts(h, ActionObjectType::Active, true));
    // The head force tween is stopped while the jetpack runs and must be playing again after the
    // drop.
    EXPECT_FALSE(Tweens::IsPlaying(h->tweenUpdateForceHead));
    h->PickWeaponNearest(HumanController::kPickRadius);  // one in use is left alone
    EXPECT_EQ(jet->actives, 1);

    h->DropWeapon();
    EXPECT_EQ(jet->deactives, 1);
    EXPECT_FALSE(h->isUsingJetpack);
    EXPECT_TRUE(Tweens::IsPlaying(h->tweenUpdateForceHead));
    EXPECT_TRUE(AllParts(h, ActionObjectType::Active, false));
    // With the jetpack already off, another drop still reaches it, so the count goes to 2 rather
    // than staying at 1.
    h->DropWeapon();
    EXPECT_EQ(jet->deactives, 2);
}

TEST_F(HumanWeaponTest, AccessoriesGoOnTheFirstFreePartOfTheirKind) {
    HumanController* h = MakeHuman();
    // Nothing in reach yet, then the nearest of two gloves.
    EXPECT_FALSE(h->PickAccessoryNearest(HumanController::kPickRadius));
    // This glove has an offset of its own, so the localPosition check below cannot pass on the
    // default offset of Accessory.
    FakeAccessory* glove = Accessory(BodyType::Hand, ObjectID::Beowulf, {0.2f, 1.0f}, {0.01f, -0.2f});
    FakeAccessory* glove2 = Accessory(BodyType::Hand, ObjectID::Beowulf, {0.6f, 1.0f});
    FakeAccessory* glove3 = Accessory(BodyType::Hand, ObjectID::Beowulf, {0.6f, 0.5f});
    game->generalVariables->isPauseGame = true;  // paused: accessories still go on
    ASSERT_TRUE(h->PickAccessoryNearest(HumanController::kPickRadius));
    game->generalVariables->isPauseGame = false;
    EXPECT_EQ(glove->applies, 1);
    EXPECT_TRUE(glove->lastApplyUsingMenu);
    EXPECT_TRUE(glove->isHumanHolding);
    GameObject* backHand = Part(h, kHandBack)->gameObject();
    EXPECT_EQ(glove->lastBodyPart.Get(), backHand);  // the first hand in the tree
    EXPECT_EQ(glove->transform()->parent(), backHand->transform());
    ExpectNear({glove->transform()->localPosition().x, glove->transform()->localPosition().y}, {0.01f, -0.2f},
               "offset");
    EXPECT_EQ(glove->gameObject()->layer(), h->gameObject()->layer());
    // The worn glove follows the hand as its child, so its own rigid body must be gone; this is
    // checked after a step.
    Step(1);
    EXPECT_EQ(glove->gameObject()->GetComponent<Rigidbody2D>(), nullptr);

    ASSERT_TRUE(h->PickAccessoryNearest(HumanController::kPickRadius));
    EXPECT_EQ(glove2->lastBodyPart.Get(), Part(h, kHandFront)->gameObject());
    // Both hands taken: the third finds no part; wearing on a taken part is refused.
    EXPECT_FALSE(h->PickAccessoryNearest(HumanController::kPickRadius));
    EXPECT_EQ(glove3->applies, 0);
    // Calls ApplyAccessories directly, past the nearest search, to show that the method itself
    // refuses a taken part and leaves the accessory without a parent.
    EXPECT_FALSE(h->ApplyAccessories(glove3->gameObject(), Part(h, kHandBack), {0, 0}, true));
    EXPECT_EQ(glove3->transform()->parent(), nullptr);

    // A destroyed accessory frees its part.
    engine->Destroy(glove->gameObject());
    // Lets the destruction finish before the back hand is expected to count as free.
    Step(1);
    ASSERT_TRUE(h->PickAccessoryNearest(HumanController::kPickRadius));
    EXPECT_EQ(glove3->lastBodyPart.Get(), backHand);
    // The destroyed glove leaves no stale entry: glove2 and glove3 remain, not three.
    EXPECT_EQ(h->dictAccessoriesBody.size(), 2u);
}

TEST_F(HumanWeaponTest, AnAccessoryDrawsOverItsPart) {
    HumanController* h = MakeHuman();
    FakeAccessory* mask = Accessory(BodyType::Head);
    auto* sprite = mask->gameObject()->AddComponent<SpriteRenderer>();
    // The head's sprite is on the human's own object, so it is fetched from there and not from a
    // child.
    auto* head = h->gameObject()->GetComponent<SpriteRenderer>();
    head->sortingLayerName = "Human";
    head->sortingOrder = 9;
    ASSERT_TRUE(h->ApplyAccessories(mask->gameObject(), Part(h, kHead), {0.1f, 0}, false));
    EXPECT_EQ(sprite->sortingLayerName, "Human");
    // The accessory takes the part's layer and its order plus two: 9 + 2 = 11.
    EXPECT_EQ(sprite->sortingOrder, 11);
    EXPECT_EQ(mask->transform()->localScale(), (Vector3{1, 1, 1}));
}

TEST_F(HumanWeaponTest, AimAnchorsFollowTheDistanceToTheTarget) {
    struct Case {
        float d;
        bool vertical;
        Vector2 anchor;
    };
    // The anchor's length is 0.2 less than the distance once past 0.2, so 3 gives 2.8 and 0.2
    // gives 0. At 0.1 it is 0.1, not a negative value. An upright weapon has the same length along
    // y instead of x.
    const Case cases[] = {{0.1f, false, {0.1f, 0}}, {0.2f, false, {0, 0}}, {3, false, {2.8f, 0}},
                          {0.1f, true, {0, 0.1f}},  {0.2f, true, {0, 0}},  {3, true, {0, 2.8f}}};
    HumanController* h = MakeHuman();
    FakeHeldObject* w = Weapon(ObjectID::Pistol);
    h->HoldWeapon(w->mRigidbody2D.Get());
    h->StartAimTarget();
    EXPECT_EQ(w->actives, 1);
    EXPECT_EQ(w->holdActives, 1);
    TargetJoint2D* aim = h->targetJointAim.Get();
    ASSERT_NE(aim, nullptr);
    EXPECT_FALSE(aim->autoConfigureTarget());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        w->vertical = c.vertical;
        // Distance is measured from the lower body, so the target is built from its current
        // position in each round.
        Vector3 hips = Part(h, {BodyType::LowerBody, true})->transform()->position();
        // (0.6, 0.8) has length 1, so the target lies exactly `d` away: for 3 the step is (1.8,
        // 2.4).
        Vector2 target{hips.x + c.d * 0.6f, hips.y + c.d * 0.8f};
        h->AimTarget(target);
        ExpectNear(aim->target(), target, "target");
        ExpectNear(aim->anchor(), c.anchor, "anchor");
    }
    h->StopAimTarget();
    EXPECT_EQ(w->deactives, 1);
    EXPECT_EQ(w->stopHoldActives, 1);
    EXPECT_EQ(h->targetJointAim.Get(), nullptr);
}

TEST_F(HumanWeaponTest, AimingByKindOfWeapon) {
    struct Case {
        ObjectID id;
        // `joint` tells whether aiming adds a target joint to the weapon; `deactivatedAtStop`
        // tells whether StopAimTarget also deactivates it. The light sabers stay active after
        // aiming, though their hold action ends like the others'.
        bool joint, deactivatedAtStop;
    };
    const Case cases[] = {{ObjectID::Magicbook, false, true},
                          {ObjectID::WukongStaff, false, true},
                          {ObjectID::LightSaberBlue, true, false},
                          {ObjectID::LightSaberRed, true, false},
                          {ObjectID::Knife, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(VexaFramework::EnumName(c.id));
        HumanController* h = MakeHuman();
        FakeHeldObject* w = Weapon(c.id);
        h->HoldWeapon(w->mRigidbody2D.Get());
        h->StartAimTarget();
        EXPECT_EQ(w->actives, 1);
        EXPECT_EQ(w->holdActives, 1);
        EXPECT_EQ(h->targetJointAim.Get() != nullptr, c.joint);
        EXPECT_EQ(w->gameObject()->GetComponent<TargetJoint2D>() != nullptr, c.joint);
        // Also called for the book and the staff, which have no target joint, so AimTarget must
        // cope with its absence.
        h->AimTarget({2, 2});
        h->StopAimTarget();
        EXPECT_EQ(w->deactives, c.deactivatedAtStop ? 1 : 0);
        EXPECT_EQ(w->stopHoldActives, 1);
        engine->Destroy(h->gameObject());
        engine->Destroy(w->gameObject());
        Step(1);
    }
}

// DirectActive works as a toggle: it returns true when it picks something up and false when it
// drops or does nothing.
TEST_F(HumanWeaponTest, DirectActivePicksUpAndDropsAndADeadHumanDoesNothing) {
    HumanController* h = MakeHuman();
    FakeHeldObject* w = Weapon();
    h->StartAimTarget();  // empty hands: nothing to aim
    EXPECT_EQ(h->targetJointAim.Get(), nullptr);
    EXPECT_TRUE(h->DirectActive());
    EXPECT_EQ(h->holdingWeapon.Get(), w->gameObject());
    EXPECT_FALSE(h->DirectActive());
    EXPECT_FALSE(h->IsHoldingWeapon());
    EXPECT_EQ(w->drops, 1);

    // The weapon was just dropped beside the human, so its pick-up count staying at 1 shows that
    // death is what blocks the call.
    h->Dead();
    EXPECT_FALSE(h->DirectActive());
    EXPECT_EQ(w->pickups, 1);
    h->StartAimTarget();
    EXPECT_EQ(w->actives, 0);
}

}  // namespace
