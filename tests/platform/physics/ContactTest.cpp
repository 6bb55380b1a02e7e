/*
 * Steps a real physics world and checks which enter, stay and exit events reach the components on
 * the touching objects. Listener counts events and keeps contact ids, so a test can pair an exit
 * with its enter, while Toucher keeps just a flag and the order heard. A test places colliders,
 * steps until they touch, changes something and steps again, since events are delivered during
 * steps. Table tests build a new engine for each case, so pointers from one round are dead in the
 * next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace Platform;

namespace {

/// Records what a receiver hears.
class Listener : public Behaviour {
public:
    int enters = 0, stays = 0, exits = 0, triggerEnters = 0, triggerExits = 0;
    std::vector<uint32_t> enterIds, exitIds;
    // Taken from the first enter alone, so later contacts can't overwrite the values of the
    // landing.
    Vector2 firstImpulse{}, firstNormal{}, firstRelVel{};
    Collider2D* firstOther = nullptr;
    // Optional hook for tests that act from inside the event. It stays empty otherwise.
    std::function<void(Collision2D&)> onEnter;
    void OnCollisionEnter2D(Collision2D& c) override {
        if (enters++ == 0) {
            firstImpulse = c.TotalImpulse();
            // An event without contact points gives a zero normal instead of reading point 0.
            firstNormal = c.contactCount() > 0 ? c.GetContact(0).normal : Vector2{};
            firstRelVel = c.relativeVelocity;
            firstOther = c.collider;
        }
        enterIds.push_back(c.contactId);
        // Runs last, after count and id are stored, because the hook may destroy this very object.
        if (onEnter) onEnter(c);
    }
    Collision2D lastStay;  // a copy keeps the points read at the time
    void OnCollisionStay2D(Collision2D& c) override {
        ++stays;
        lastStay = c;
    }
    void OnCollisionExit2D(Collision2D& c) override {
        ++exits;
        exitIds.push_back(c.contactId);
    }
    void OnTriggerEnter2D(Collider2D*) override { ++triggerEnters; }
    void OnTriggerExit2D(Collider2D*) override { ++triggerExits; }
};

/// Keeps a touching flag and the order of what it hears, as game receivers do.
class Toucher : public Behaviour {
public:
    bool touching = false;
    std::string heard;  // "E" per enter, "X" per exit, solid and trigger alike
    void OnCollisionEnter2D(Collision2D&) override { Hear('E'); }
    void OnCollisionExit2D(Collision2D&) override { Hear('X'); }
    void OnTriggerEnter2D(Collider2D*) override { Hear('E'); }
    void OnTriggerExit2D(Collider2D*) override { Hear('X'); }

private:
    // The last event wins. If the exit of an old contact came after the enter of its successor,
    // the flag would end up false although the shapes touch.
    void Hear(char c) {
        touching = c == 'E';
        heard += c;
    }
};

class ContactTest : public Testing::PhysicsFixture {
protected:
    Listener* Listen(GameObject* g) { return g->AddComponent<Listener>(); }
    /// A static trigger box (water, a trap zone).
    BoxCollider2D* Zone(Vector2 center, Vector2 size) {
        // The object gets no Rigidbody2D, which is what makes the zone static.
        auto* g = GameObject::Create("zone");
        g->transform()->SetPosition({center.x, center.y, 0});
        auto* c = g->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->SetIsTrigger(true);
        return c;
    }
};

TEST_F(ContactTest, EnterCarriesImpulseTowardTheReceiverAndExitPairsWithIt) {
    BoxCollider2D* ground = Ground();
    Rigidbody2D* box = Box({0, 2});
    box->SetMass(2);
    Listener* onBox = Listen(box->gameObject());
    Listener* onGround = Listen(ground->gameObject());
    // The box falls 1.5 units until its lower side meets the ground, about 0.55 s or 28 steps of
    // 0.02 s. That leaves some 12 steps of resting contact for the stay events.
    Step(40);
    ASSERT_EQ(onBox->enters, 1);
    EXPECT_EQ(onGround->enters, 1);
    // The ground pushes the box up: normal and impulse point up, toward the receiver.
    EXPECT_NEAR(onBox->firstNormal.y, 1, 1e-3);
    // Two kilograms landing at roughly 5.4 units/s need an impulse near 10.8 to stop, so 1 is a
    // generous lower bound. The ground hears the same contact with the sign turned round.
    EXPECT_GT(onBox->firstImpulse.y, 1.0f);
    EXPECT_LT(onGround->firstImpulse.y, -1.0f);
    // Relative velocity before the solve: the ground (other) minus the falling box.
    EXPECT_GT(onBox->firstRelVel.y, 3.0f);
    EXPECT_EQ(onBox->firstOther, ground);
    EXPECT_GT(onBox->stays, 10);
    // Resting: the live points carry the weight (2 kg * 9.81 * 0.02 s per step) toward the box.
    ASSERT_EQ(onBox->lastStay.contactCount(), 2);
    EXPECT_NEAR(onBox->lastStay.GetContact(0).normal.y, 1, 1e-3);
    // Comes to about 0.39 per step, summed over both contact points.
    EXPECT_NEAR(onBox->lastStay.TotalImpulse().y, 2 * 9.81f * 0.02f, 0.02f);
    // Enter, stay and exit of one contact share an id, which is how a receiver can match them.
    EXPECT_EQ(onBox->lastStay.contactId, onBox->enterIds.front());
    box->transform()->SetPosition({0, 5, 0});
    Step(2);
    EXPECT_EQ(onBox->exits, 1);
    EXPECT_EQ(onGround->exits, 1);
    EXPECT_EQ(onBox->enterIds, onBox->exitIds);
}

TEST_F(ContactTest, OneEnterAndOneExitPerLogicalColliderWhateverEndsIt) {
    // The action that ends the contact gets both the object and its collider, and each case uses
    // the one it needs.
    struct Case {
        const char* name;
        std::function<void(GameObject* box, Collider2D* col)> end;
    };
    const Case cases[] = {
        {"separation",
         [](GameObject* b, Collider2D*) {
             b->transform()->SetPosition({0, 10, 0});
         }},
        {"disable", [](GameObject*, Collider2D* c) { c->SetEnabled(false); }},
        {"deactivate", [](GameObject* b, Collider2D*) { b->SetActive(false); }},
        {"layer change", [](GameObject* b, Collider2D*) { b->SetLayer(9); }},
        {"destroy collider", [](GameObject*, Collider2D* c) { Engine::Get().Destroy(c); }},
        {"destroy object", [](GameObject* b, Collider2D*) { Engine::Get().Destroy(b); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old engine must be gone before the new one is built. Assigning the new one directly
        // would construct it while the old one still exists.
        engine.reset();
        engine = std::make_unique<Engine>();
        // Used by the layer change case: without this rule the capsule would go on touching the
        // ground after moving to layer 9.
        Physics2D::IgnoreLayerCollision(9, 0, true);
        BoxCollider2D* ground = Ground();
        auto* g = GameObject::Create("capsule");
        g->transform()->SetPosition({0, 1.5f, 0});
        g->AddComponent<Rigidbody2D>();
        auto* cap = g->AddComponent<CapsuleCollider2D>();
        cap->SetSize({2, 0.6f});  // horizontal: box and two circles on the ground at once
        // Listens on the ground, since some cases destroy or deactivate the capsule's object.
        Listener* onGround = Listen(ground->gameObject());
        Step(60);
        // The capsule touches with several shapes, but they belong to one collider and so must add
        // up to one enter. The same goes for the exit below.
        ASSERT_EQ(onGround->enters, 1);
        c.end(g, cap);
        Step(3);
        EXPECT_EQ(onGround->exits, 1);
        EXPECT_EQ(onGround->enterIds, onGround->exitIds);
        EXPECT_EQ(PhysicsWorld::Get().refusedCount(), 0);
    }
}

TEST_F(ContactTest, ChildColliderReportsToItsObjectAndItsBodysObjectOnce) {
    BoxCollider2D* ground = Ground();
    auto* carrier = GameObject::Create("carrier");
    carrier->transform()->SetPosition({0, 2, 0});
    Rigidbody2D* rb = carrier->AddComponent<Rigidbody2D>();
    // The blade has a collider but no body of its own, so it attaches to the carrier's body. Its
    // events must reach both objects, once each.
    auto* blade = GameObject::Create("blade", carrier);
    blade->transform()->SetLocalPosition({0, -0.5f, 0});
    auto* bladeCol = blade->AddComponent<BoxCollider2D>();
    bladeCol->SetSize({1, 0.2f});
    Listener* onCarrier = Listen(carrier);
    Listener* onBlade = Listen(blade);
    Listener* onGround = Listen(ground->gameObject());
    Step(60);
    EXPECT_EQ(bladeCol->attachedRigidbody(), rb);
    EXPECT_EQ(onCarrier->enters, 1);
    EXPECT_EQ(onBlade->enters, 1);
    EXPECT_EQ(onGround->enters, 1);
    // The ground is told of the collider that touched it, the child's, and not of the object that
    // owns the body.
    EXPECT_EQ(onGround->firstOther, bladeCol);
    EXPECT_NEAR(Pos(blade).y, 0.1f, 0.02f);  // the child's shape rests on the ground
}

TEST_F(ContactTest, LayersAndPairIgnoresFilterContacts) {
    Physics2D::IgnoreLayerCollision(8, 0);
    // Asked with the layers in reverse order: the rule holds for the pair in both directions.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, 8));
    Ground();
    Rigidbody2D* passes = Box({-3, 1}, {1, 1}, "passes");
    passes->gameObject()->SetLayer(8);
    Rigidbody2D* ignored = Box({3, 1}, {1, 1}, "ignored");
    // Lies level with the first ground beneath the same box, so the box has two supports and the
    // ignore takes away just one.
    BoxCollider2D* ground2 = Ground({3, -0.5f}, {2, 1});
    Physics2D::IgnoreCollision(ignored->gameObject()->GetComponent<Collider2D>(), ground2);
    Step(50);
    // One second of free fall is about 4.9 units, which puts a box that hits nothing near -3.9.
    EXPECT_LT(passes->position().y, -1);  // fell through the ground
    // Ignores only that pair: the first ground still holds it.
    EXPECT_NEAR(ignored->position().y, 0.5f, 0.05f);
    // Moving the faller back to the default layer makes it collide at once.
    Rigidbody2D* lands = Box({-6, 1}, {1, 1}, "lands");
    lands->gameObject()->SetLayer(8);
    // Ten steps drop the box by about 0.22, to a height of 0.78. It is still clear of the ground
    // when its layer changes back, so it lands normally instead of starting inside.
    Step(10);
    lands->gameObject()->SetLayer(0);
    Step(60);
    EXPECT_NEAR(lands->position().y, 0.5f, 0.1f);
}

TEST_F(ContactTest, TriggersReportEnterAndExitWithoutPushing) {
    Ground();
    auto* zone = GameObject::Create("zone");
    zone->transform()->SetPosition({0, 2, 0});
    auto* zc = zone->AddComponent<BoxCollider2D>();
    zc->SetIsTrigger(true);
    Listener* onZone = Listen(zone);
    Box({0, 4});
    // Long enough for the box to fall right through the zone and rest below it, which gives the
    // one exit.
    Step(100);
    EXPECT_EQ(onZone->triggerEnters, 1);
    EXPECT_EQ(onZone->triggerExits, 1);
    // Contacts with a trigger arrive as trigger events and never as collision events as well.
    EXPECT_EQ(onZone->enters, 0);
}

TEST_F(ContactTest, DestroyingABodyFromACollisionCallbackIsSafe) {
    Ground();
    Rigidbody2D* box = Box({0, 2});
    Rigidbody2D* other = Box({3, 2});
    Listener* l = Listen(box->gameObject());
    GameObject* otherObj = other->gameObject();
    int enters = 0;  // the listener goes with its object
    // Destroys, changes and creates bodies in the middle of an event. Box2D doesn't allow this
    // while its world is locked in a step, so the test depends on such changes being made at a
    // time when the world accepts them.
    l->onEnter = [&](Collision2D& c) {
        ++enters;
        // From the receiver's side otherRigidbody is its own body, so this destroys the object
        // that is hearing the event.
        Engine::Get().Destroy(c.otherRigidbody->gameObject());
        otherObj->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        auto* extra = GameObject::Create("extra");
        extra->AddComponent<Rigidbody2D>();
        extra->AddComponent<BoxCollider2D>();
    };
    Step(60);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(engine->Find("Box"), otherObj);  // only the receiver went
    EXPECT_NE(engine->Find("extra"), nullptr);
    EXPECT_EQ(PhysicsWorld::Get().refusedCount(), 0);
}

TEST_F(ContactTest, ShapeRebuildsKeepTheContactOfCollidersThatStillOverlap) {
    // A resting box (asleep after 100 frames) and a collider rebuilt every frame for ten frames.
    struct Case {
        const char* name;
        bool trigger;                                                // the rebuilt collider is a water zone
        std::function<void(Collider2D* rebuilt, int frame)> change;  // changes the size, offset or scale
    };
    // The cast is valid because each collider handed to it below, box, ground or water, is a
    // BoxCollider2D.
    auto size = [](Collider2D* c, Vector2 s) { static_cast<BoxCollider2D*>(c)->SetSize(s); };
    const Case cases[] = {
        {"box resized", false,
         [&](Collider2D* c, int f) {
             // Odd frames get 1.1 and even frames 1.0, so the size really differs from the frame
             // before and each frame forces a rebuild.
             size(c, {f % 2 ? 1.1f : 1.0f, 1});
         }},
        {"box offset", false,
         [](Collider2D* c, int f) {
             c->SetOffset({0.01f * static_cast<float>(f), 0});
         }},
        {"box scaled", false,
         [](Collider2D* c, int f) {
             c->transform()->SetLocalScale({f % 2 ? 1.1f : 1.0f, 1, 1});
         }},
        {"ground resized", false,
         [&](Collider2D* c, int f) {
             size(c, {f % 2 ? 21.0f : 20.0f, 1});
         }},
        {"water resized", true,
         [&](Collider2D* c, int f) {
             // The water is centred at height 1, so at 4.2 it spans -1.1 to 3.1 and at 4.0 it
             // spans -1 to 3. The resting box, from 0 to 1, stays inside either way.
             size(c, {4, f % 2 ? 4.2f : 4.0f});
         }},
        {"water scaled", true,
         [](Collider2D* c, int f) {
             c->transform()->SetLocalScale({1, f % 2 ? 1.05f : 1.0f, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        engine = std::make_unique<Engine>();
        BoxCollider2D* ground = Ground();
        BoxCollider2D* water = Zone({0, 1}, {4, 4});
        Rigidbody2D* box = Box({0, 0.5f});
        auto* boxCol = box->gameObject()->GetComponent<BoxCollider2D>();
        // "other" is the partner whose contact with the box is watched, while "rebuilt" is the
        // collider that gets changed. They are the same for water and for the resized ground; in
        // the box cases the box itself is rebuilt.
        Collider2D* other = c.trigger ? static_cast<Collider2D*>(water) : ground;
        Collider2D* rebuilt =
            c.trigger ? static_cast<Collider2D*>(water) : (std::string(c.name) == "ground resized" ? ground : boxCol);
        Listener* onBox = Listen(box->gameObject());
        Toucher* touch = box->gameObject()->AddComponent<Toucher>();
        Step(100);
        // The sleeping box is the hard case: the contact has to survive the rebuild without any
        // motion to renew it.
        ASSERT_FALSE(box->IsAwake());
        ASSERT_EQ(c.trigger ? onBox->triggerEnters : onBox->enters, 1);
        // Solid and trigger enters are added up because the box rests on the ground and lies in
        // the water at once. A rebuild that disturbs the contact not being watched would show up
        // too.
        int entersBefore = onBox->enters + onBox->triggerEnters;
        for (int f = 1; f <= 10; ++f) {
            c.change(rebuilt, f);
            Step(1);
            EXPECT_TRUE(boxCol->IsTouching(other)) << "frame " << f;
            EXPECT_TRUE(touch->touching) << "frame " << f;
        }
        EXPECT_EQ(onBox->enters + onBox->triggerEnters, entersBefore);
        EXPECT_EQ(onBox->exits + onBox->triggerExits, 0);
        // A rebuild that does part them ends the contact once.
        rebuilt->SetOffset({50, 0});
        // An offset of 50 takes the rebuilt collider far away: the ground, 20 wide, then spans 40
        // to 60 while the box stays around 0.
        Step(2);
        EXPECT_FALSE(boxCol->IsTouching(other));
        EXPECT_EQ(c.trigger ? onBox->triggerExits : onBox->exits, 1);
        // Trigger events pass a collider and no contact id, so just solid contacts can be paired
        // by id.
        if (!c.trigger) {
            EXPECT_EQ(onBox->enterIds, onBox->exitIds);
        }
    }
}

// Both changes fall between two steps, so the physics might never see a gap. The receiver must
// still hear the end of the old contact first and the start of the new one after it.
TEST_F(ContactTest, AContactRemadeWithinAFrameEndsBeforeItBeginsAgain) {
    struct Case {
        const char* name;
        std::function<void(GameObject* box, Collider2D* col)> remake;
    };
    const Case cases[] = {
        {"collider off and on",
         [](GameObject*, Collider2D* c) {
             c->SetEnabled(false);
             c->SetEnabled(true);
         }},
        {"pool despawn and respawn",
         [](GameObject* b, Collider2D*) {
             b->SetActive(false);
             // Puts the object back where it was while inactive, as a pool does, so it touches the
             // ground again as soon as it returns.
             b->transform()->SetPosition({0, 0.5f, 0});
             b->SetActive(true);
         }},
        {"trigger flag set and cleared",
         [](GameObject*, Collider2D* c) {
             c->SetIsTrigger(true);
             Physics2D::OverlapPoint({0, 100});  // a query applies the change at once
             c->SetIsTrigger(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        engine = std::make_unique<Engine>();
        BoxCollider2D* ground = Ground();
        // An earlier contact that ends frees the lowest record for the new one to take.
        Rigidbody2D* early = Box({-3, 0.5f}, {1, 1}, "early");
        // Lets the early box make its contact before the tested one exists, so that its record
        // comes first.
        Step(5);
        Rigidbody2D* box = Box({0, 0.5f});
        Toucher* onBox = box->gameObject()->AddComponent<Toucher>();
        Toucher* onGround = ground->gameObject()->AddComponent<Toucher>();
        Step(5);
        Engine::Get().Destroy(early->gameObject());
        Step(2);
        ASSERT_EQ(onBox->heard, "E");
        c.remake(box->gameObject(), box->gameObject()->GetComponent<Collider2D>());
        Step(2);
        // The first "E" is the original contact and "XE" the remake. "EEX" would have the same
        // counts but leave the flag false. The ground's string isn't compared, since the ground
        // also met the early box.
        EXPECT_EQ(onBox->heard, "EXE");
        EXPECT_TRUE(onBox->touching);
        EXPECT_TRUE(onGround->touching);
    }
}

TEST_F(ContactTest, EveryReceiverThatHeardTheEnterHearsTheExit) {
    // Whatever stops the receiver while it touches, it hears the exit, so its count of touching
    // contacts is right when it comes back.
    struct Case {
        const char* name;
        // One action takes the receiver out while it touches, the other brings it back into
        // contact.
        std::function<void(GameObject*box, Behaviour*receiver)> stop, restart;
    };
    const Case cases[] = {
        {"object deactivated", [](GameObject* b, Behaviour*) { b->SetActive(false); },
         [](GameObject* b, Behaviour*) { b->SetActive(true); }},
        {"parent deactivated", [](GameObject* b, Behaviour*) { b->parent()->SetActive(false); },
         [](GameObject* b, Behaviour*) { b->parent()->SetActive(true); }},
        {"receiver disabled, box lifted",
         [](GameObject* b, Behaviour* r) {
             // The order matters: the receiver is already disabled when the contact ends, and it
             // must hear the exit all the same.
             r->SetEnabled(false);
             b->transform()->SetPosition({0, 5, 0});
         },
         [](GameObject* b, Behaviour* r) {
             r->SetEnabled(true);
             b->transform()->SetPosition({0, 0.5f, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        engine = std::make_unique<Engine>();
        Ground();
        // The parent allows a case in which the box is switched off from above while its own
        // active flag stays set.
        auto* pool = GameObject::Create("pool");
        Rigidbody2D* box = Box({0, 0.5f}, {1, 1}, "Box", pool);
        Listener* l = Listen(box->gameObject());
        Step(5);
        ASSERT_EQ(l->enters, 1);
        c.stop(box->gameObject(), l);
        Step(3);
        // The exit has to arrive while the receiver is still stopped, not when it comes back.
        EXPECT_EQ(l->exits, 1);
        c.restart(box->gameObject(), l);
        Step(3);
        // Two enters and one exit leave exactly one open contact, which is the truth after the
        // restart.
        EXPECT_EQ(l->enters, 2);
        EXPECT_EQ(l->exits, 1);
        ASSERT_FALSE(l->exitIds.empty());
        // Compares the first entries alone: the second enter is still open and has no exit to
        // match.
        EXPECT_EQ(l->enterIds.front(), l->exitIds.front());
    }
}

TEST_F(ContactTest, ZonesMovedOverSleepingBodiesWakeThem) {
    Ground();
    Rigidbody2D* box = Box({0, 0.5f});
    Listener* l = Listen(box->gameObject());
    // Spans 8.5 to 11.5 across, well clear of the box until it is moved.
    BoxCollider2D* zone = Zone({10, 1}, {3, 3});
    Step(100);
    ASSERT_FALSE(box->IsAwake());
    zone->transform()->SetPosition({0, 1, 0});  // a trap or a liquid moved onto the box
    Step(2);
    EXPECT_EQ(l->triggerEnters, 1);
    // Lets the box fall asleep again inside the zone, so that moving the zone away is also tested
    // against a sleeping body.
    Step(100);
    ASSERT_FALSE(box->IsAwake());
    zone->transform()->SetPosition({10, 1, 0});
    Step(2);
    EXPECT_EQ(l->triggerExits, 1);
}

TEST_F(ContactTest, StaysFollowTheAwakeBodies) {
    Ground();
    Rigidbody2D* box = Box({0, 0.5f});
    Listener* l = Listen(box->gameObject());
    Step(100);
    ASSERT_FALSE(box->IsAwake());
    int stays = l->stays;
    // Twenty steps asleep must add no stay event, and the single step after WakeUp must add
    // exactly one.
    Step(20);
    EXPECT_EQ(l->stays, stays);  // a sleeping pair is left alone
    box->WakeUp();
    Step(1);
    EXPECT_EQ(l->stays, stays + 1);
    // Falling asleep must not look like the end of the contact, even though the stay events stop.
    EXPECT_EQ(l->exits, 0);
}

// A collider whose object never became active gets no OnDestroy: it must still leave the pair,
// or a collider made later at its address would be ignored (and the survivor's end reads it).
TEST_F(ContactTest, APairIgnoreEndsWithAColliderThatNeverRan) {
    BoxCollider2D* kept = Ground();
    auto* asleep = GameObject::Create("Asleep");
    // Switched off before the collider is added, so the collider is never active for a moment.
    asleep->SetActive(false);
    auto* gone = asleep->AddComponent<BoxCollider2D>();
    Physics2D::IgnoreCollision(kept, gone);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(kept, gone));
    engine->Destroy(asleep);
    Step();
    // The allocator may place this collider where the destroyed one was. A leftover pair keyed by
    // address would then wrongly apply to it.
    auto* fresh = GameObject::Create("Fresh")->AddComponent<BoxCollider2D>();
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(kept, fresh));
    // Destroying the survivor clears its side of the pair as well. No check follows, because the
    // step running without touching the dead collider is the point.
    engine->Destroy(kept->gameObject());
    Step();
}

}  // namespace
