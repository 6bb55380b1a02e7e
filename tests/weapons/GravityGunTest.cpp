#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/physics/RelativeJoint2D.h"
#include "tests/support/FakeVehicle.h"
#include "tests/weapons/WeaponsFixture.h"
#include "weapons/BulletGravity.h"
#include "weapons/GravityGunController.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Rigidbody2D;
using Platform::Vector2;
using Testing::HitProbe;

namespace {

class GravityGunTest : public Testing::WeaponsFixture {
protected:
    /// A dynamic placed object of class T with a 0.4-unit box, its mass and gravity untouched.
    template <class T>
    T* Thing(const char* name, Vector2 at) {
        auto* g = GameObject::Create(name);
        g->SetActive(false);
        g->transform()->SetPosition({at.x, at.y, 0});
        g->AddComponent<Rigidbody2D>()->SetMass(2);
        g->AddComponent<Platform::BoxCollider2D>()->SetSize({0.4f, 0.4f});
        auto* t = g->AddComponent<T>();
        t->objectID = ObjectID::Wood;
        g->SetActive(true);
        return t;
    }
    static Rigidbody2D* BodyOf(Platform::Component* c) { return c->gameObject()->GetComponent<Rigidbody2D>(); }
    GravityGunController* GravityGun() { return Gun<GravityGunController>(ObjectID::GravityGun); }
};

// What a grab switches off, and letting go switches back on: a vehicle, or an intact part of
// one, through the vehicle (all its parts at once); a broken-off part, or a plain object, by
// its own gravity. The second press lets go, in a pause too.
TEST_F(GravityGunTest, GravityOffAndBackOnByWhatWasGrabbed) {
    enum class Kind { Vehicle, IntactPart, BrokenPart, Plain };
    struct Case {
        const char* name;
        Kind kind;
        bool throughVehicle;
    };
    const Case cases[] = {{"vehicle", Kind::Vehicle, true},
                          {"intact part", Kind::IntactPart, true},
                          {"broken part", Kind::BrokenPart, false},
                          {"plain object", Kind::Plain, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* gun = GravityGun();
        ASSERT_NE(gun, nullptr);
        auto* vehicle = Thing<Testing::FakeVehicle>("Vehicle", {2, 42});
        Rigidbody2D* body = BodyOf(vehicle);
        if (c.kind == Kind::IntactPart || c.kind == Kind::BrokenPart) {
            auto* part = Thing<Testing::FakeVehiclePart>("Wheel", {2, 38});
            part->vehicle = vehicle->gameObject();
            part->connected = c.kind == Kind::IntactPart;
            body = BodyOf(part);
        } else if (c.kind == Kind::Plain) {
            body = BodyOf(Probe(2, 38, 0.4f, 0.4f, true));
        }
        float gravity = body->gravityScale();
        gun->TriggerTarget(body);
        ASSERT_TRUE(gun->IsHolding());
        EXPECT_EQ(gun->rigiTarget.Get(), body);
        ASSERT_NE(gun->jointControllTarget.Get(), nullptr);
        EXPECT_EQ(gun->jointControllTarget->attachedRigidbody(), body);
        EXPECT_EQ(gun->jointControllTarget->connectedBody(), gun->mRigidbody2D.Get());
        EXPECT_EQ(vehicle->gravityOffs, c.throughVehicle ? 1 : 0);
        EXPECT_FLOAT_EQ(body->gravityScale(), c.throughVehicle ? gravity : 0);

        Pause();
        gun->Active();
        Resume();
        EXPECT_FALSE(gun->IsHolding());
        EXPECT_EQ(gun->rigiTarget.Get(), nullptr);
        EXPECT_EQ(vehicle->gravityOns, c.throughVehicle ? 1 : 0);
        EXPECT_FLOAT_EQ(body->gravityScale(), gravity);
        EXPECT_EQ(gun->shotsFired(), 0) << "letting go fires nothing, not even at the resume";
        Platform::Engine::Get().Destroy(gun->gameObject());
    }
    EXPECT_EQ(errors(), 0u);
}

// A real shot: the orb flies along the barrel and the box it meets is held where it was, gravity
// off, while the gun neither shoots again nor loops; a second hit changes nothing. The next press
// lets go and the box falls.
TEST_F(GravityGunTest, ShotGrabsAndHoldsInPlace) {
    auto* gun = GravityGun();
    ASSERT_NE(gun, nullptr);
    Platform::Vector3 muzzle = gun->trPointSpawnBullet->position();
    HitProbe* box = Probe(muzzle.x + 1.5f, muzzle.y, 0.4f, 0.4f, true);
    Rigidbody2D* body = BodyOf(box);
    gun->Active();
    ASSERT_EQ(gun->shotsFired(), 1);
    ASSERT_NE(gun->bulletSpawnTemp.Get(), nullptr);
    auto* orb = gun->bulletSpawnTemp->GetComponent<BulletGravity>();
    ASSERT_NE(orb, nullptr);
    EXPECT_EQ(orb->gunOwer.Get(), gun);
    Seconds(0.3f);
    ASSERT_TRUE(gun->IsHolding());
    EXPECT_EQ(gun->rigiTarget.Get(), body);
    EXPECT_FALSE(orb->gameObject()->activeSelf()) << "back in its pool";
    EXPECT_TRUE(box->damages.empty()) << "the orb hurts nothing";
    Vector2 held = body->position();
    Seconds(1.0f);
    EXPECT_LT(Vector2::Distance(body->position(), held), 0.1f) << "held where it was hit";

    gun->HoldActive();
    gun->lastTimeAttack = -1e6f;
    gun->SpawnBullet();
    Seconds(1.0f);
    EXPECT_EQ(gun->shotsFired(), 1) << "no shot and no loop while holding";
    gun->TriggerTarget(BodyOf(Probe(5, 40, 0.4f, 0.4f, true)));
    EXPECT_EQ(gun->rigiTarget.Get(), body) << "a second hit is ignored";

    gun->Active();
    EXPECT_FALSE(gun->IsHolding());
    Seconds(0.5f);
    EXPECT_LT(body->position().y, held.y - 0.5f) << "falls once let go";
}

// Held by a human, the orb passes through bodies on the holder's layer and grabs the first other.
TEST_F(GravityGunTest, HeldOrbPassesItsHolder) {
    auto* gun = GravityGun();
    ASSERT_NE(gun, nullptr);
    int holder = Platform::Layers::NameToLayer("Human3");
    gun->HumanPickup(holder, nullptr);
    Platform::Vector3 muzzle = gun->trPointSpawnBullet->position();
    HitProbe* own = Probe(muzzle.x + 0.8f, muzzle.y, 0.4f, 0.4f, true);
    own->gameObject()->SetLayer(holder);
    own->mRigidbody2D->SetGravityScale(0);
    HitProbe* other = Probe(muzzle.x + 2.0f, muzzle.y, 0.4f, 0.4f, true);
    other->mRigidbody2D->SetGravityScale(0);
    gun->Active();
    Seconds(0.4f);
    ASSERT_TRUE(gun->IsHolding());
    EXPECT_EQ(gun->rigiTarget.Get(), BodyOf(other));
    EXPECT_FALSE(own->isOffGravity);
}

// Turning the gun while it holds moves the body over to the new front: Flip negates the offset,
// and so does a human's ForceSetScale when it turns the gun, not when it keeps its facing.
TEST_F(GravityGunTest, TurningCarriesTheBodyToTheNewFront) {
    auto* gun = GravityGun();
    ASSERT_NE(gun, nullptr);
    HitProbe* box = Probe(1.5f, 40, 0.4f, 0.4f, true);
    Rigidbody2D* body = BodyOf(box);
    gun->TriggerTarget(body);
    Vector2 offset = gun->heldOffset();
    EXPECT_NEAR(offset.x, 1.7f, 0.01f);
    EXPECT_NEAR(offset.y, 0, 0.01f);

    gun->Flip();
    EXPECT_NEAR(gun->heldOffset().x, -offset.x, 1e-4f);
    Seconds(1.5f);
    EXPECT_LT(body->position().x, gun->transform()->position().x - 1.0f) << "in front of the turned gun";

    gun->ForceSetScale(false, true);  // already facing left
    EXPECT_NEAR(gun->heldOffset().x, -offset.x, 1e-4f);
    gun->ForceSetScale(true, true);
    EXPECT_NEAR(gun->heldOffset().x, offset.x, 1e-4f);
    Seconds(1.5f);
    EXPECT_GT(body->position().x, gun->transform()->position().x + 1.0f);
}

// The held object's destruction frees the gun; an earlier target's destruction never frees a
// later one. A gun disabled while it holds lets go, switching the gravity back on.
TEST_F(GravityGunTest, DestructionAndDisablingLetGo) {
    auto* gun = GravityGun();
    ASSERT_NE(gun, nullptr);
    HitProbe* a = Probe(1.5f, 40, 0.4f, 0.4f, true);
    HitProbe* b = Probe(1.5f, 41, 0.4f, 0.4f, true);

    gun->TriggerTarget(BodyOf(a));
    gun->dictStatusActions.Set(ActionObjectType::Active, true);
    Platform::Engine::Get().Destroy(a->gameObject());
    Frames(1);
    EXPECT_FALSE(gun->IsHolding());
    EXPECT_FALSE(gun->dictStatusActions.Get(ActionObjectType::Active));

    HitProbe* c = Probe(1.5f, 39, 0.4f, 0.4f, true);
    gun->TriggerTarget(BodyOf(c));
    gun->Active();
    gun->TriggerTarget(BodyOf(b));
    Platform::Engine::Get().Destroy(c->gameObject());
    Frames(1);
    EXPECT_TRUE(gun->IsHolding()) << "B stays held";
    EXPECT_EQ(gun->rigiTarget.Get(), BodyOf(b));

    gun->gameObject()->SetActive(false);
    EXPECT_FALSE(gun->IsHolding());
    EXPECT_FLOAT_EQ(BodyOf(b)->gravityScale(), 1);
    EXPECT_FALSE(b->isOffGravity);
    EXPECT_EQ(errors(), 0u);
}

}  // namespace
