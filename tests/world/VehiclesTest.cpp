/*
 * Checks how the vehicles drive, aim, shoot, break and restore, by building them from their object
 * ids and then calling methods, setting fields or stepping time by hand. The base fixture holds
 * the helpers that the tank and helicopter fixtures inherit, such as reading the applied drive
 * force or finding a part by name. Many cases call a single step or collision handler directly, so
 * the result does not depend on when the engine would have called it. Where a case does run time,
 * bodies are often made kinematic, static or weightless first so that positions taken earlier stay
 * valid. Preconditions use ASSERT, because the lines after them dereference what was checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/SimplePool.h"
#include "platform/assets/Template.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/FrictionJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "playfield/IBullet.h"
#include "playfield/ModelObjectData.h"
#include "tests/playfield/MaterialFixture.h"
#include "tests/support/FakeBodyPart.h"
#include "tests/support/FakeHuman.h"
#include "world/ChairBusController.h"
#include "world/ExcavatorController.h"
#include "world/ExplosionBlast.h"
#include "world/HwachaController.h"
#include "world/LittleHelicopterController.h"
#include "world/PickupTruck.h"
#include "world/TankT90Controller.h"
#include "world/TrebuchetController.h"
#include "world/VehiclePart.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Vector2;

namespace {

/// A human that notes where it was asked to sit.
class Sitter : public Testing::FakeHuman {
public:
    int sits = 0;
    Platform::Transform* seatPoint = nullptr;
    // The expected scale of 0.8 is checked here, inside the call, so it holds for any seating a
    // case causes, not just for one assertion in the test body.
    void ApplyToChair(Platform::Rigidbody2D*, Platform::Transform* pointSit, float scale) override {
        ++sits;
        seatPoint = pointSit;
        EXPECT_FLOAT_EQ(scale, 0.8f);
    }
};

// Stands in for a body part whose owner's death the test decides, so a dead toucher needs no real
// human to be killed.
class LivingPart : public Testing::FakeBodyPart {
public:
    bool dead = false;
    bool IsParentDied() override { return dead; }
};

class VehiclesTest : public Testing::MaterialFixture {
protected:
    /// A living human placed that far in front (none for 0), gone again at the end of the case.
    struct FakeHumanGuard {
        // Kept because the destructor must reach the play field through the fixture; the guard has
        // to end before the fixture does.
        VehiclesTest* test;
        GameObject* human = nullptr;
        // An offset of 0 means nobody, so a human exactly at x 0 cannot be asked for. The height
        // of 40 is the one the vehicles are placed at.
        FakeHumanGuard(VehiclesTest* t, float dx) : test(t) {
            if (dx != 0) human = t->PlaceHuman({dx, 40})->gameObject();
        }
        ~FakeHumanGuard() {
            if (!human) return;
            // The human is taken out of both field lists before it is destroyed, so the next case
            // of a loop cannot find it as a target. Entries that are already empty are dropped in
            // the same pass.
            auto& living = test->field().livingObjects;
            living.erase(
                std::remove_if(living.begin(), living.end(), [&](const auto& r) { return r.Get() == human || !r; }),
                living.end());
            test->field().RemoveObjectToList(human);
            Platform::Engine::Get().Destroy(human);
        }
    };

    // Gravity is off so the truck hangs where it was put. The result is null when the creation
    // fails, which is why callers assert it before use.
    PickupTruck* Truck(Vector2 at = {0, 40}) {
        auto* t = Make<PickupTruck>(ObjectID::PickupTruck, at);
        if (t) t->mRigidbody2D->SetGravityScale(0);
        return t;
    }
    // Reads the force really applied to the body, which can be zero while the vehicle's own
    // forceActive is not.
    static Vector2 Drive(BaseVehicleController* v) { return v->constanceForce2D->relativeForce; }
    // Gives the first part with that name, or null when there is none. Empty references in the
    // list are skipped.
    static VehiclePart* Part(BaseVehicleController* v, const std::string& name) {
        for (auto& p : v->parts)
            if (p && p->gameObject()->name == name) return p.Get();
        return nullptr;
    }
    // The force recorded at creation. It is the fixed base to compare with, as forceActive changes
    // with the size.
    static float Para1(BaseVehicleController* v) { return v->defForceActive; }
    // Finds a joint by its type on the part itself, so a wheel's friction joint and hinge joint
    // can be told apart.
    template <class T>
    static T* Joint(VehiclePart* p) {
        return p->gameObject()->GetComponent<T>();
    }
};

TEST_F(VehiclesTest, TheDriveFollowsFacingAndStopsWhenOffOrBroken) {
    auto* truck = Truck();
    ASSERT_NE(truck, nullptr);
    ASSERT_NE(truck->constanceForce2D.Get(), nullptr);
    float f = Para1(truck);
    EXPECT_GT(f, 0) << "para1 of the row";
    EXPECT_EQ(truck->parts.size(), 4u) << "two wheels, the seat and the tailgate";

    // The truck now faces left, which is why the switch-on below must push with -f and the second
    // flip brings +f.
    truck->Flip();
    EXPECT_EQ(Drive(truck), (Vector2{0, 0})) << "a flip while off leaves it still";
    truck->Active();
    EXPECT_EQ(Drive(truck), (Vector2{-f, 0})) << "facing left";
    for (auto& p : truck->parts) EXPECT_TRUE(p->GetStateAction(ActionObjectType::Active));
    truck->Flip();
    EXPECT_EQ(Drive(truck), (Vector2{f, 0})) << "turned around at once";
    truck->Deactive();
    EXPECT_EQ(Drive(truck), (Vector2{0, 0}));

    // The mark is set directly, without damage, so what follows tests the mark alone. The Active
    // flag still goes on; it is the force that must stay zero.
    truck->isBreaked = true;
    truck->Active();
    EXPECT_TRUE(truck->GetStateAction(ActionObjectType::Active));
    EXPECT_EQ(Drive(truck), (Vector2{0, 0})) << "broken: no drive";
    // Both calls recompute the force of a vehicle that is on, so each is a way by which a broken
    // one could start moving again.
    truck->Flip();
    truck->Resize(0.8f);
    EXPECT_EQ(Drive(truck), (Vector2{0, 0})) << "neither a flip nor a resize drives a broken vehicle";
}

TEST_F(VehiclesTest, HalfSizePushesHarderWithHalfTorquesAndMassesAndItsPartsInPlace) {
    auto* truck = Truck();
    ASSERT_NE(truck, nullptr);
    VehiclePart* wheel = Part(truck, "wheelBack");
    ASSERT_NE(wheel, nullptr);
    auto* friction = Joint<Platform::FrictionJoint2D>(wheel);
    ASSERT_NE(friction, nullptr);
    float torque = friction->maxTorque();
    float mass = wheel->mRigidbody2D->mass();
    // The recorded mass has to equal the body's mass at creation, as it is the base that a resize
    // scales from.
    EXPECT_FLOAT_EQ(mass, wheel->fixedMass);
    Platform::Vector3 home = wheel->transform()->localPosition();
    // Pushed 0.3 out of place on purpose: without this the check that a resize puts the wheel back
    // would pass even if nothing moved it.
    wheel->transform()->SetLocalPosition({home.x + 0.3f, home.y, 0});

    truck->Active();
    // Switched on before the resize, so the new force must also reach the body at once. At size
    // 0.5 the force is 1.5 times the recorded one, while torque and mass are halved.
    truck->Resize(0.5f);
    EXPECT_FLOAT_EQ(truck->forceActive, 1.5f * Para1(truck));
    EXPECT_EQ(Drive(truck), (Vector2{1.5f * Para1(truck), 0})) << "applied again while on";
    EXPECT_FLOAT_EQ(friction->maxTorque(), 0.5f * torque);
    EXPECT_FLOAT_EQ(wheel->mRigidbody2D->mass(), 0.5f * mass);
    EXPECT_NEAR(wheel->transform()->localPosition().x, home.x, 1e-5f) << "back where it was made";

    // Back at the creation size the recorded force and torques return.
    truck->Resize(1);
    EXPECT_FLOAT_EQ(truck->forceActive, Para1(truck));
    // This shows that the scaling starts from the recorded torque and not from the current one:
    // multiplying the halved torque by 1 would leave it at half.
    EXPECT_FLOAT_EQ(friction->maxTorque(), torque);
    // Growing does not mirror shrinking: at size 2 the force is still the recorded one, neither
    // raised nor lowered.
    truck->Resize(2);
    EXPECT_FLOAT_EQ(truck->forceActive, Para1(truck));
}

TEST_F(VehiclesTest, APartBreaksOffOnlyWithItsOwnJointAndThenActsAlone) {
    auto* truck = Truck();
    ASSERT_NE(truck, nullptr);
    VehiclePart* wheel = Part(truck, "wheelFront");
    ASSERT_NE(wheel, nullptr);
    auto* friction = Joint<Platform::FrictionJoint2D>(wheel);
    // The handler is called by hand with the friction joint, so the wheel has to compare the joint
    // it is given with the one that holds it.
    wheel->OnJointBreak2D(friction);
    EXPECT_TRUE(wheel->IsConnectedMainVehicle()) << "another joint's break keeps it on";
    EXPECT_EQ(wheel->GetParentControll(), truck->gameObject());

    // Its own joint gives way under the engine's own break rule.
    Joint<Platform::HingeJoint2D>(wheel)->SetBreakForce(0);
    // With a break force of 0 the hinge gives way as soon as it carries load. The sudden upward
    // speed of the truck's body supplies that load, as the wheel has to be dragged along.
    truck->mRigidbody2D->SetVelocity({0, 5});
    Step(2);
    EXPECT_FALSE(wheel->IsConnectedMainVehicle());
    EXPECT_TRUE(wheel->IsBreakedPart());
    // Being connected and knowing the vehicle are separate: the loose wheel no longer counts as
    // attached, yet its parent object is kept.
    EXPECT_EQ(wheel->GetParentObject(), truck->gameObject()) << "still names its vehicle";
    wheel->Active();
    EXPECT_FALSE(truck->GetStateAction(ActionObjectType::Active)) << "a loose wheel drives nothing";
    float sx = wheel->transform()->localScale().x;
    // On a connected part a flip would concern the vehicle. Here the wheel's own x scale changes
    // sign while the truck's stays positive.
    wheel->Flip();
    EXPECT_FLOAT_EQ(wheel->transform()->localScale().x, -sx);
    EXPECT_GT(truck->transform()->localScale().x, 0) << "the flip stays with the wheel";

    // A resize reassembles only what is still on.
    Platform::Vector3 loose = wheel->transform()->localPosition();
    // The loose wheel's position was noted just before, so any attempt to put it back at its place
    // of creation would show as a difference.
    truck->Resize(0.5f);
    EXPECT_EQ(wheel->transform()->localPosition(), loose);
    // A part saves a single value, true once it has come off, which is what lets a load take it
    // off again.
    EXPECT_EQ(wheel->GetParasObject(), (std::vector<ParaValue>{true}));
}

TEST_F(VehiclesTest, SavedValuesRestoreOrAreRefusedWithTheVehicleAsItIs) {
    auto* truck = Truck();
    ASSERT_NE(truck, nullptr);
    // A vehicle without health saves two values in this order: the broken mark and the size.
    // Restoring expects the same order.
    EXPECT_EQ(truck->GetParasObject(), (std::vector<ParaValue>{false, 1.0f}));
    VehiclePart* gate = Part(truck, "tailgate");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->GetParasObject(), (std::vector<ParaValue>{false}));

    // Saved values come back as text, so the true that a part saves is given here as the word
    // True.
    gate->SetParasObject({"True"}, {});
    EXPECT_FALSE(gate->IsConnectedMainVehicle()) << "restored broken: it comes off";
    gate->SetParasObject({"True"}, {});
    EXPECT_TRUE(gate->IsBreakedPart()) << "a second restore on a loose part changes nothing";

    VehiclePart* wheel = Part(truck, "wheelBack");
    // An unknown word, one value too many and no value at all. Each list must leave the wheel on
    // and log exactly one warning, hence the count taken before each call.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"yes"}, {"True", "1"}, {}}) {
        uint64_t warnings = Platform::Log::Count(Platform::LogLevel::Warning);
        wheel->SetParasObject(bad, {});
        EXPECT_TRUE(wheel->IsConnectedMainVehicle());
        EXPECT_EQ(Platform::Log::Count(Platform::LogLevel::Warning), warnings + 1);
    }

    // The valid restore to 0.5 comes first so that a refused list can be noticed: had {"maybe",
    // "1"} applied its size before its flag was rejected, the scale would now read 1.
    truck->SetParasObject({"False", "0.5"}, {});
    EXPECT_FLOAT_EQ(truck->transform()->localScale().y, 0.5f);
    // Sizes that are not a number, negative or zero are refused, and so are too few values, too
    // many values and an unreadable flag.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"False", "nan"}, {"False", "-1"}, {"False", "0"}, {"False"}, {"maybe", "1"}, {"False", "1", "2"}}) {
        truck->SetParasObject(bad, {});
        // The y scale is compared because the x scale also carries the facing in its sign. The
        // streamed list length helps to tell which case failed.
        EXPECT_FLOAT_EQ(truck->transform()->localScale().y, 0.5f) << bad.size();
        EXPECT_FALSE(truck->isBreaked);
    }
}

TEST_F(VehiclesTest, TheSeatSitsTheFirstLivingHumanOnlyAndForwardsVerbs) {
    auto* truck = Truck();
    ASSERT_NE(truck, nullptr);
    auto* seat = dynamic_cast<ChairBusController*>(Part(truck, "seat"));
    ASSERT_NE(seat, nullptr);
    // Builds a fresh human and a separate part that points to it, then hands the seat a collision
    // with that part's collider. The human is returned so the caller can see whether it was
    // seated.
    auto touch = [&](bool dead) {
        GameObject* g = GameObject::Create("part");
        auto* collider = g->AddComponent<Platform::BoxCollider2D>();
        auto* human = GameObject::Create("human")->AddComponent<Sitter>();
        auto* part = g->AddComponent<LivingPart>();
        part->human = human;
        part->dead = dead;
        Platform::Collision2D c;
        c.collider = collider;
        seat->OnCollisionEnter2D(c);
        return human;
    };
    // The order of the three touches matters: the dead one comes while the seat is free, so it is
    // refused for being dead and must leave the seat free for the next.
    EXPECT_EQ(touch(true)->sits, 0) << "a dead human is ignored";
    EXPECT_TRUE(seat->isCanSit);
    Sitter* first = touch(false);
    EXPECT_EQ(first->sits, 1);
    ASSERT_NE(first->seatPoint, nullptr);
    // The human is given the seat's own child point to sit at, not the transform of the seat.
    EXPECT_EQ(first->seatPoint->gameObject()->name, "pointSit");
    EXPECT_EQ(touch(false)->sits, 0) << "the seat is taken";

    // Switching on a part that is still attached reaches the vehicle, the opposite of what a loose
    // wheel does.
    seat->Active();
    EXPECT_TRUE(truck->GetStateAction(ActionObjectType::Active)) << "a seat drives its vehicle";
    EXPECT_EQ(seat->GetMaterialObject(), MaterialType::Fabric);
    EXPECT_EQ(truck->GetMaterialObject(), MaterialType::Metal);
}

// ---------------------------------------------------------------------------------------------
// The excavator.

/// Something that notes the hits it takes.
class Hurt : public Platform::Behaviour, public IDamage {
public:
    // Kept as a list so that both the number of hits and the amount of each can be checked.
    std::vector<float> hits;
    void TakeDamage(float d, Vector2, SourceTakeDamage) override { hits.push_back(d); }
};

TEST_F(VehiclesTest, AnExcavatorStopsBeforeWhatIsInFrontAndDigsOnlyWhileStriking) {
    auto* ex = Make<ExcavatorController>(ObjectID::Excavator, {0, 40});
    ASSERT_NE(ex, nullptr);
    // The vehicle and its parts are made kinematic so that neither gravity nor the drive moves
    // them. The sensing point is read once below and must still be right after several steps.
    ex->mRigidbody2D->SetBodyType(Platform::RigidbodyType2D::Kinematic);
    for (auto& p : ex->parts) p->mRigidbody2D->SetBodyType(Platform::RigidbodyType2D::Kinematic);
    ASSERT_TRUE(ex->trPointRaycast && ex->colliderAttack && ex->mAnimator);
    EXPECT_EQ(ex->trSmallWheels.size(), 4u);
    EXPECT_EQ(ex->goHightLightChilds.size(), 3u);
    Platform::Vector3 p = ex->trPointRaycast->position();
    GameObject* thing = GameObject::Create("thing");
    thing->SetLayer(Platform::Layers::NameToLayer("Weapon"));
    // Placed 0.25 ahead of the sensing point, within reach; later it is moved to 3 ahead, which is
    // out of reach. The box is only 0.05 wide, so its edges hardly change these distances.
    thing->transform()->SetPosition({p.x + 0.25f, p.y, 0});
    auto* body = thing->AddComponent<Platform::Rigidbody2D>();
    body->SetBodyType(Platform::RigidbodyType2D::Kinematic);
    thing->AddComponent<Platform::BoxCollider2D>()->SetSize({0.05f, 0.05f});

    // The obstacle is already in place for this step, so finding nothing can only come from the
    // excavator being off.
    Step(1);
    EXPECT_FALSE(ex->IsObstructionAvailable()) << "off: no sensing";
    ex->Active();
    // Sensing happens during the physics step, not inside the switch-on, so one step is needed
    // before the result can be read.
    Step(1);
    EXPECT_TRUE(ex->IsObstructionAvailable());
    EXPECT_TRUE(ex->mAnimator->GetBool("Attack"));
    EXPECT_EQ(Drive(ex), (Vector2{0, 0})) << "it stops in front";
    thing->transform()->SetPosition({p.x + 3, p.y, 0});
    Step(1);
    EXPECT_FALSE(ex->IsObstructionAvailable());
    EXPECT_EQ(Drive(ex), (Vector2{ex->forceActive, 0})) << "the way is clear: on it drives";

    // The bucket hurts only while the dig strikes.
    auto* hurt = thing->AddComponent<Hurt>();
    // In this collision collider is the thing that was hit and otherCollider is the excavator's
    // own one. The second decides whether the bucket did the touching.
    Platform::Collision2D c;
    c.collider = thing->GetComponent<Platform::Collider2D>();
    c.otherCollider = ex->colliderAttack.Get();
    ex->OnCollisionEnter2D(c);
    EXPECT_TRUE(hurt->hits.empty());
    // The animation event opens the striking phase. The same collision that did nothing before it
    // now deals the excavator's full damage once.
    ex->OnAnimationEvent("StartAttackAnimEvent");
    ex->OnCollisionEnter2D(c);
    ASSERT_EQ(hurt->hits.size(), 1u);
    EXPECT_FLOAT_EQ(hurt->hits[0], ex->damage);
    // Still striking, but the contact is now with a collider on the vehicle's body, so the count
    // stays at one.
    c.otherCollider = ex->gameObject()->GetComponent<Platform::Collider2D>();
    ex->OnCollisionEnter2D(c);
    EXPECT_EQ(hurt->hits.size(), 1u) << "only the bucket digs";

    // Broken it never drives again, even when its way clears.
    ex->TakeDamage(ex->Health(), {}, SourceTakeDamage::Bullet);
    EXPECT_TRUE(ex->isBreaked);
    EXPECT_TRUE(ex->breakEffect->activeSelf());
    EXPECT_FALSE(ex->mAnimator->enabled());
    // Going from blocked to clear is what started the drive earlier, and switching on is the other
    // way. Both are tried before the force is read.
    ex->SetObstructionAvailable(true);
    ex->SetObstructionAvailable(false);
    ex->Active();
    EXPECT_EQ(Drive(ex), (Vector2{0, 0}));
}

// ---------------------------------------------------------------------------------------------
// The tank.

class TankTest : public VehiclesTest {
protected:
    // All bodies are kinematic, so a rotation set by a case stays exactly as set, with no gravity
    // or joint altering it before the track step reads it.
    TankT90Controller* Tank(Vector2 at = {0, 40}) {
        auto* t = Make<TankT90Controller>(ObjectID::TankT90, at);
        if (t) {
            t->mRigidbody2D->SetBodyType(Platform::RigidbodyType2D::Kinematic);
            for (auto& p : t->parts) p->mRigidbody2D->SetBodyType(Platform::RigidbodyType2D::Kinematic);
        }
        return t;
    }
};

TEST_F(TankTest, TracksFollowTheWheelThatTurnedMostAndWrap) {
    auto* tank = Tank();
    ASSERT_NE(tank, nullptr);
    ASSERT_EQ(tank->trWheels.size(), 8u);
    ASSERT_EQ(tank->trChains.size(), 3u);
    Platform::Rigidbody2D* first = tank->rigiMidWheelFirst.Get();
    Platform::Rigidbody2D* last = tank->rigiMidWheelLast.Get();
    ASSERT_TRUE(first && last);
    struct Case {
        float dF, dL, delta;
    };
    // The larger turn by size wins and keeps its sign: 10 against 4 gives 10, and -3 against 8
    // gives 8. On a tie the last wheel wins, so -9 and 9 give 9, while 5 and -5 give -5.
    for (Case c : {Case{10, 4, 10}, Case{-3, 8, 8}, Case{-9, 9, 9}, Case{5, -5, -5}}) {
        // The strips start at zero in each case, so their position afterwards is the movement of
        // this one step and stays clear of the wrap.
        for (auto& s : tank->trChains) s->SetLocalPosition({0, 0, 0});
        // The step measures a turn as the current rotation minus the cached one. Caching both just
        // before turning the wheels makes the differences exactly dF and dL.
        tank->cacheLastRotationFirstWheel = first->rotation();
        tank->cacheLastRotationLastWheel = last->rotation();
        float wheel = tank->trWheels[0]->localRotationZ();
        first->SetRotation(first->rotation() + c.dF);
        last->SetRotation(last->rotation() + c.dL);
        tank->TrackStep();
        EXPECT_FLOAT_EQ(tank->deltaAngleWheel, c.delta) << c.dF << " " << c.dL;
        EXPECT_NEAR(tank->trWheels[0]->localRotationZ(), wheel + c.delta, 1e-3f);
        EXPECT_NEAR(tank->trChains[2]->localPosition().x, c.delta * tank->mappingWheelAndChain, 1e-6f);
    }
    // Facing left the turn is mirrored.
    tank->Flip();
    tank->cacheLastRotationFirstWheel = first->rotation();
    first->SetRotation(first->rotation() + 20);
    // Cached after no change, so the last wheel counts as still and the first wheel's 20 degrees
    // decide, mirrored to -20.
    tank->cacheLastRotationLastWheel = last->rotation();
    tank->TrackStep();
    EXPECT_FLOAT_EQ(tank->deltaAngleWheel, -20);
    // A strip reaching 0.54 puts all three back in the same step.
    tank->trChains[0]->SetLocalPosition({0.539f, 0, 0});
    tank->cacheLastRotationFirstWheel = first->rotation();
    // Facing left, a turn of -1 becomes +1, so the strip at 0.539 moves forward past 0.54. All
    // strips then return to exactly zero, with no remainder carried over.
    first->SetRotation(first->rotation() - 1);
    tank->TrackStep();
    for (auto& s : tank->trChains) EXPECT_EQ(s->localPosition(), (Platform::Vector3{0, 0, 0}));
}

TEST_F(TankTest, GunsAimWithinTheirLimitsAndMirrorWhenFlipped) {
    EXPECT_NEAR(VehicleTwinGuns::ClampedAngle({1, 1}, 1, -90, 90), 45, 1e-4f);
    EXPECT_NEAR(VehicleTwinGuns::ClampedAngle({1, 1}, 1, -10, 20), 20, 1e-4f);
    // The direction is measured from the way the gun faces: facing left, (-1, 1) is turned around
    // to (1, -1), which gives -45. A direction of zero length gives 0.
    EXPECT_NEAR(VehicleTwinGuns::ClampedAngle({-1, 1}, -1, -90, 90), -45, 1e-4f) << "from the left facing";
    EXPECT_FLOAT_EQ(VehicleTwinGuns::ClampedAngle({0, 0}, 1, -10, 20), 0);
    auto* tank = Tank();
    ASSERT_NE(tank, nullptr);
    // The limits are read before the flip because it negates and swaps them. A range of -10 to 20
    // would become -20 to 10, which keeps the lower limit below the upper one.
    float lo = tank->guns.main.minAngle, hi = tank->guns.main.maxAngle;
    tank->Flip();
    EXPECT_FLOAT_EQ(tank->guns.main.minAngle, -hi);
    EXPECT_FLOAT_EQ(tank->guns.main.maxAngle, -lo);
    EXPECT_FLOAT_EQ(tank->guns.mini.minAngle, -tank->maxAngleMiniGun);
    // The spawn point itself is turned half a turn as well, besides the limits.
    EXPECT_FLOAT_EQ(tank->guns.main.pointSpawn->localRotationZ(), 180);
}

TEST_F(TankTest, TheMainGunRestsTwoSecondsAndTheMinigunOnlyShootsWhatTheMainGunCannot) {
    auto* tank = Tank();
    ASSERT_NE(tank, nullptr);
    VehicleTwinGuns& g = tank->guns;
    ASSERT_TRUE(g.main.pointSpawn && g.mini.pointSpawn);
    float mainX = g.main.pointSpawn->position().x, miniX = g.mini.pointSpawn->position().x;
    // The zones below rely on this order: beyond the main gun's point, between the two points, and
    // behind both.
    ASSERT_LT(miniX, mainX);
    auto* target = PlaceHuman({mainX + 2, 40});
    std::vector<char> shots;
    float clock = 0;
    // Takes the place of the tank's own attack methods. Like them it has to stamp the time of the
    // shot, since the rest of a gun is counted from lastTimeAttack.
    auto fire = [&](VehicleTwinGuns::Gun& gun) {
        shots.push_back(&gun == &g.main ? 'M' : 'm');
        gun.lastTimeAttack = clock;
    };
    auto step = [&](float now) {
        clock = now;
        g.Step(1, now, fire);
    };
    // Aiming sets the target angles only from the target's place, so the current angles can then
    // be put at a chosen distance from them.
    g.AimAt(target->transform(), 1);
    g.main.currentAngle = g.main.targetAngle + 1.9f;  // just inside the 2 degrees
    g.main.lastTimeAttack = -2.1f;
    step(0);
    EXPECT_EQ(shots, (std::vector<char>{'M'})) << "beyond the main gun's point only the main gun works";
    g.main.currentAngle = g.main.targetAngle;
    // The shot was stamped at 0 and the aim is now exact, so the missing 0.1 s of rest is the one
    // thing that holds fire.
    step(1.9f);
    EXPECT_EQ(shots.size(), 1u) << "rested less than 2 s";
    // The opposite case: 3 s of rest are enough, but the gun is 2.5 degrees off. Closing 2 % of
    // that leaves 2.45, still outside the limit.
    g.main.currentAngle = g.main.targetAngle + 2.5f;
    step(3);
    EXPECT_EQ(shots.size(), 1u) << "2 degrees or more off";
    EXPECT_NEAR(g.main.currentAngle, g.main.targetAngle + 2.5f * 0.98f, 1e-4f) << "a 2 % approach";

    // Between the two points only the minigun aims and fires.
    target->transform()->SetPosition({(mainX + miniX) / 2, 40, 0});
    g.AimAt(target->transform(), 1);
    g.mini.currentAngle = g.mini.targetAngle;
    float mainAngle = g.main.currentAngle;
    // At 10 s the main gun has long rested since its shot at 0, so its silence comes from where
    // the target stands and not from its pause.
    float now = 10;
    g.mini.lastTimeAttack = now - 0.11f;
    step(now);
    EXPECT_EQ(shots.back(), 'm');
    EXPECT_FLOAT_EQ(g.main.currentAngle, mainAngle) << "the main gun does not move";
    step(now + 0.05f);
    EXPECT_EQ(shots.size(), 2u) << "0.1 s between minigun shots";
    // Behind both points nothing turns.
    target->transform()->SetPosition({miniX - 3, 40, 0});
    g.AimAt(target->transform(), 1);
    float miniAngle = g.mini.currentAngle;
    // Five seconds later both guns have rested, so nothing but the target's place keeps them
    // still.
    step(now + 5);
    EXPECT_FLOAT_EQ(g.mini.currentAngle, miniAngle);
    EXPECT_EQ(shots.size(), 2u);
}

TEST_F(TankTest, SwitchedOnItFindsAHumanAheadAndShellsHimUntilBroken) {
    auto* tank = Tank();
    ASSERT_NE(tank, nullptr);
    ASSERT_NE(tank->pointFindTarget.Get(), nullptr);
    // The search radius is taken from how far the marker point sits from the tank's origin, times
    // the size, as the last check of this case shows at size 2.
    EXPECT_FLOAT_EQ(tank->radiusAutoAttack, tank->pointFindTarget->localPosition().x);
    auto* human = PlaceHuman({tank->guns.main.pointSpawn->position().x + 4, 40.6f});
    tank->Active();
    EXPECT_TRUE(tank->guns.Running());
    // Half a second at 60 frames a second, time for the running search to pick up the human.
    Frames(30);
    EXPECT_EQ(tank->guns.target.Get(), human->transform());
    float health = tank->Health();
    // One more than its health, so the tank breaks in a single hit.
    tank->TakeDamage(health + 1, {}, SourceTakeDamage::Bullet);
    EXPECT_TRUE(tank->isBreaked);
    EXPECT_TRUE(tank->breakEffect->activeSelf());
    EXPECT_FALSE(tank->guns.Running());
    // This differs from the truck and the excavator, whose force is zero once broken. Code shared
    // by the vehicles must keep this exception.
    EXPECT_EQ(Drive(tank), (Vector2{tank->forceActive, 0})) << "a broken tank keeps its force";
    tank->StartAutoAttack();
    EXPECT_FALSE(tank->guns.Running());
    // A broken tank still follows a resize, so its radius doubles although it no longer looks for
    // targets.
    tank->Resize(2);
    EXPECT_FLOAT_EQ(tank->radiusAutoAttack, 2 * tank->pointFindTarget->localPosition().x);
}

/// A projectile that notes how it was started.
class BulletProbe : public Platform::Behaviour, public IBullet {
public:
    // Shared by all probes and kept between tests, so a case must clear it first. The pointers are
    // in the order in which the shots were started.
    static inline std::vector<BulletProbe*> started;
    float damage = 0, scale = 0;
    int layer = 0;
    size_t excluded = 0;
    // Just the number of excluded objects is kept, as the objects themselves are not compared.
    void StartMove(float d, float s, int l, std::vector<Platform::Ref<GameObject>> e) override {
        damage = d;
        scale = s;
        layer = l;
        excluded = e.size();
        started.push_back(this);
    }
};

TEST_F(TankTest, AShotCarriesTheTanksDamageAndSizeAndSparesItsOwnGuns) {
    // The component registry outlasts a single run of this test, so the type is registered once
    // per process even when the test is repeated.
    static bool registered = false;
    if (!registered) Platform::RegisterComponentType<BulletProbe>("BulletProbe");
    registered = true;
    auto probe = Platform::Template::FromText("Tests/BulletProbe",
                                              R"({"name":"BulletProbe","components":[{"type":"BulletProbe"}]})");
    ASSERT_NE(probe, nullptr);
    auto* tank = Tank();
    ASSERT_NE(tank, nullptr);
    // Both guns get the probe, so whatever either of them fires records itself in the started
    // list.
    tank->guns.main.bullet = tank->guns.mini.bullet = probe;
    tank->Resize(2);
    // After the resize and the flip the x scale is -2. A bullet given the raw value would get a
    // negative size, which the check for 2 rules out.
    tank->Flip();
    BulletProbe::started.clear();
    // The main gun fires first, which makes entry 0 its shot and entry 1 the minigun's, with a
    // tenth of the damage.
    tank->MaingunAttack();
    tank->MinigunAttack();
    ASSERT_EQ(BulletProbe::started.size(), 2u);
    EXPECT_FLOAT_EQ(BulletProbe::started[0]->damage, tank->damage);
    EXPECT_FLOAT_EQ(BulletProbe::started[1]->damage, tank->damage / 10);
    for (BulletProbe* b : BulletProbe::started) {
        EXPECT_FLOAT_EQ(b->scale, 2) << "|x scale|";
        EXPECT_EQ(b->layer, -1) << "a tank on the weapons' layer hits every team";
        EXPECT_EQ(b->excluded, 2u) << "never its own two guns";
    }
    // The attack method stamps the shot's time itself; the two-second rest depends on it.
    EXPECT_GT(tank->guns.main.lastTimeAttack, 0);
    tank->isBreaked = true;
    tank->MaingunAttack();
    EXPECT_EQ(BulletProbe::started.size(), 2u) << "a broken tank does not shoot";
}

TEST_F(TankTest, RestoredWithNoHealthItBreaksInFullAndBadValuesAreRefused) {
    auto* tank = Tank();
    ASSERT_NE(tank, nullptr);
    // Vehicles with health save it as a third value, after the broken mark and the size.
    EXPECT_EQ(tank->GetParasObject(), (std::vector<ParaValue>{false, 1.0f, tank->Health()}));
    // Switched on first so that the guns are running; otherwise finding them stopped after the
    // restore would prove nothing.
    tank->Active();
    // The mark is restored before the health, so breaking must not be skipped because the tank is
    // already marked. The health of -5 is kept as given, not raised to zero.
    tank->SetParasObject({"True", "1", "-5"}, {});
    EXPECT_TRUE(tank->isBreaked);
    EXPECT_FLOAT_EQ(tank->Health(), -5);
    EXPECT_TRUE(tank->breakEffect->activeSelf()) << "broken in full although value 1 marked it";
    EXPECT_FALSE(tank->guns.Running());

    auto* fresh = Tank({10, 40});
    float health = fresh->Health();
    // A health that is not finite or is missing refuses the whole list, so the mark stays unset
    // too.
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"False", "1", "nan"}, {"False", "1"}, {"False", "1", "inf"}}) {
        fresh->SetParasObject(bad, {});
        EXPECT_FLOAT_EQ(fresh->Health(), health);
        EXPECT_FALSE(fresh->isBreaked);
    }
}

}  // namespace

namespace {

TEST_F(VehiclesTest, TheBuiltVehiclesAreOfferedWithTheirPartsAndTheJeepStaysHidden) {
    auto& data = *game().gameDataMgr;
    for (ObjectID id : {ObjectID::PickupTruck, ObjectID::Motobike, ObjectID::TankT90, ObjectID::Excavator,
                        ObjectID::LittleHelicopter, ObjectID::Hwacha, ObjectID::Trebuchet, ObjectID::BlackholeBomb})
        EXPECT_FALSE(data.GetDataItem(id).isHideItem) << VexaFramework::EnumName(id);
    EXPECT_TRUE(data.GetDataItem(ObjectID::Jeep).isHideItem);
    // Both are handled through the base type, as they are checked just for what any vehicle of
    // this kind needs: a drive force, attached parts and one seat.
    for (ObjectID id : {ObjectID::PickupTruck, ObjectID::Motobike}) {
        auto* v = Make<BaseVehicleController>(id, {20, 40});
        ASSERT_NE(v, nullptr) << VexaFramework::EnumName(id);
        EXPECT_NE(v->constanceForce2D.Get(), nullptr);
        int seats = 0;
        for (auto& p : v->parts) {
            EXPECT_TRUE(p->IsConnectedMainVehicle());
            // Resizing multiplies this recorded mass, so a zero would leave a part without mass at
            // any size.
            EXPECT_GT(p->fixedMass, 0);
            if (dynamic_cast<ChairBusController*>(p.Get())) ++seats;
        }
        EXPECT_EQ(seats, 1);
    }
    auto* tank = Make<TankT90Controller>(ObjectID::TankT90, {40, 40});
    ASSERT_NE(tank, nullptr);
    // The attack and the aiming use these references, so a gun lacking one would fail in play
    // rather than at creation.
    for (auto* gun : {&tank->guns.main, &tank->guns.mini}) {
        EXPECT_TRUE(gun->tr && gun->muzzle && gun->pointSpawn && gun->sound && gun->animator && gun->bullet);
    }
    EXPECT_TRUE(tank->rigiMidWheelFirst && tank->rigiMidWheelLast && tank->breakEffect);
    EXPECT_FALSE(tank->breakEffect->activeSelf());
    EXPECT_FALSE(tank->goHightLightChilds.empty());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The little helicopter.

namespace {

class HelicopterTest : public VehiclesTest {
protected:
    LittleHelicopterController* Heli(Vector2 at) {
        return Make<LittleHelicopterController>(ObjectID::LittleHelicopter, at);
    }
    /// A flat static ground whose top is at y.
    void Ground(float y) {
        GameObject* g = GameObject::Create("Ground");
        g->SetLayer(Platform::Layers::NameToLayer("Ground"));
        // The box is 1 high and centred on its position, so a top at 30 needs a centre at 29.5.
        g->transform()->SetPosition({0, y - 0.5f, 0});
        g->AddComponent<Platform::BoxCollider2D>()->SetSize({60, 1});
    }
};

TEST_F(HelicopterTest, ItHoversAboveTheGroundAndChasesFromItsOwnSide) {
    // The ground has to exist before the helicopter is switched on, since the hover height is
    // found from the ground below it at that moment.
    Ground(30);
    auto* h = Heli({0, 32});
    ASSERT_NE(h, nullptr);
    EXPECT_NEAR(h->radiusAutoAttack, 3.0735f, 1e-3f);
    EXPECT_FALSE(h->mAnimator->enabled()) << "the rotor is still until switched on";
    h->Active();
    EXPECT_TRUE(h->mAnimator->enabled());
    // Over a ground at 30 the chosen height lies between 33.8 and 34.3. It varies within that
    // range, so the bounds are checked and not one value.
    EXPECT_GE(h->targetHeightFlying, 30 + 3.8f - 1e-4f);
    EXPECT_LE(h->targetHeightFlying, 30 + 4.3f + 1e-4f);

    struct Case {
        Vector2 body, target, goal;
    };
    // Far: toward (x - 1.6, y + 2) at 1.5; near: the rest of the way; on the spot: still; a target
    // on the left puts the goal on its right.
    float far = std::hypot(3.4f, 2.0f);
    // The goal is a way to go, not a place. For a target at (5, 0) the way is (3.4, 2), about 3.94
    // long, so it is cut to 1.5, giving about (1.29, 0.76). A way of 1 is within the limit and
    // stays whole.
    for (Case c : {Case{{0, 0}, {5, 0}, {3.4f / far * 1.5f, 2 / far * 1.5f}}, Case{{0, 0}, {2.6f, -2}, {1, 0}},
                   Case{{0, 0}, {-0.6f, -2}, {1, 0}}, Case{{3.4f, 2}, {5, 0}, {0, 0}}}) {
        Vector2 g = h->ChaseGoal(c.body, c.target);
        EXPECT_NEAR(g.x, c.goal.x, 1e-4f) << c.target.x;
        EXPECT_NEAR(g.y, c.goal.y, 1e-4f) << c.target.x;
        EXPECT_LE(g.Magnitude(), LittleHelicopterController::kMaxChaseSpeed + 1e-4f);
    }

    // A target behind it: it turns to face it at the next balance step, its limits mirrored.
    float hi = h->guns.main.maxAngle;
    auto* behind = PlaceHuman({-4, 31});
    // The target is set directly and one balance step is called by hand, so no search or waiting
    // is involved in the turn.
    h->trTarget = behind->transform();
    h->BalanceStep(false);
    EXPECT_LT(h->transform()->localScale().x, 0);
    EXPECT_FLOAT_EQ(h->guns.main.minAngle, -hi);
}

TEST_F(HelicopterTest, ItsGunsAreIndependentAndTheMinigunAllowsFiveDegrees) {
    auto* h = Heli({0, 40});
    ASSERT_NE(h, nullptr);
    VehicleTwinGuns& g = h->guns;
    EXPECT_FALSE(g.miniOnlyWhenMainIdle);
    // Beyond both guns' points, where the tank's minigun would stay silent. Here it may fire,
    // because miniOnlyWhenMainIdle is off.
    auto* target = PlaceHuman({g.main.pointSpawn->position().x + 2, 39});
    g.AimAt(target->transform(), 1);
    // Closing 10 % of 3 degrees leaves 2.7, still over the main gun's limit of 2. The minigun's
    // 4.5 is already within its 5.
    g.main.currentAngle = g.main.targetAngle + 3;
    g.mini.currentAngle = g.mini.targetAngle + 4.5f;
    // Ten seconds of rest for both, so the angles alone decide who fires.
    g.main.lastTimeAttack = g.mini.lastTimeAttack = -10;
    std::vector<char> shots;
    g.Step(1, 0, [&](VehicleTwinGuns::Gun& gun) { shots.push_back(&gun == &g.main ? 'M' : 'm'); });
    EXPECT_EQ(shots, (std::vector<char>{'m'})) << "the main gun needs 2 degrees, the minigun 5";
    EXPECT_NEAR(g.main.currentAngle, g.main.targetAngle + 3 * 0.9f, 1e-4f) << "a 10 % approach";
}

TEST_F(HelicopterTest, BrokenItStaysDownAndBadSavedValuesAreRefused) {
    auto* h = Heli({0, 40});
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->GetParasObject(), (std::vector<ParaValue>{false, 1.0f, h->Health()}));
    float health = h->Health();
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"False", "nan", "10"}, {"False", "1"}, {"x", "1", "1"}}) {
        h->SetParasObject(bad, {});
        EXPECT_FLOAT_EQ(h->Health(), health);
    }
    // Just the flag is set, without running the switch-on, which is the state of an object being
    // loaded. The restore then replays the flag, and a broken helicopter must not react to it.
    h->dictStatusActions.Set(ActionObjectType::Active, true);
    h->SetParasObject({"True", "1", "0"}, {});
    EXPECT_TRUE(h->isBreaked);
    EXPECT_TRUE(h->breakEffect->activeSelf());
    EXPECT_FALSE(h->guns.Running()) << "the replayed switch-on does nothing broken";
    // The balancing coroutine is what holds the helicopter up, so no handle may be left once it is
    // broken.
    EXPECT_FALSE(h->corouAutoBalance);
    EXPECT_FALSE(h->mAnimator->enabled());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The hwacha and the trebuchet.

namespace {

TEST_F(VehiclesTest, AHwachaFiresOneVolleyPerCoolDownAndItsVerbIsATrigger) {
    // The row must be changed before the hwacha is made, as it takes its cool-down of 2 s and its
    // 10 arrows from it at creation.
    SetParas(ObjectID::Hwacha, "2", "10", "14");
    auto* hw = Make<HwachaController>(ObjectID::Hwacha, {0, 40});
    ASSERT_NE(hw, nullptr);
    hw->mRigidbody2D->SetBodyType(Platform::RigidbodyType2D::Static);
    EXPECT_EQ(hw->maxArrow, 10);
    EXPECT_FLOAT_EQ(hw->durationAttack, 2);
    // The last volley is put 3 s back, longer than the cool-down of 2 s, so the first trigger is
    // accepted at once.
    hw->lastTimeActive = Platform::Time::time() - 3;  // long ready
    int before = CountLive("HwachaArrow");
    hw->Active();
    EXPECT_FALSE(hw->GetStateAction(ActionObjectType::Active)) << "a trigger: the flag goes off at once";
    EXPECT_EQ(CountLive("HwachaArrow"), before + 1) << "the first arrow leaves at once";
    // Arrows leave 0.03 s apart, so the tenth is due at 9 times 0.03, or 0.27 s. Sixteen frames
    // reach 0.267 s and show nine; the next frame passes the mark.
    Frames(16);  // 0.267 s: the tenth leaves at 0.27 s
    EXPECT_EQ(CountLive("HwachaArrow"), before + 9);
    Frames(1);
    EXPECT_EQ(CountLive("HwachaArrow"), before + 10);
    float first = hw->lastTimeActive;
    // Together with the 17 frames before, this makes 60 frames, or 1 s since the volley. The 90
    // after it bring the total to 2.5 s.
    Frames(43);
    hw->Active();
    EXPECT_FLOAT_EQ(hw->lastTimeActive, first) << "1 s later: still cooling down, no volley";
    Frames(90);
    hw->Active();
    EXPECT_GT(hw->lastTimeActive, first + 2.4f) << "2.5 s later: another volley";
    // Counted again here rather than compared with the first count, because arrows of the first
    // volley may be gone by now.
    int second = CountLive("HwachaArrow");
    Frames(2);
    EXPECT_GT(CountLive("HwachaArrow"), second) << "and its arrows follow";
}

TEST_F(VehiclesTest, AHwachaFacingLeftShootsAgainstItsLaunchAxisSpinningTheOtherWay) {
    auto* hw = Make<HwachaController>(ObjectID::Hwacha, {0, 40});
    ASSERT_NE(hw, nullptr);
    // Right comes first and the flip happens once, so the same hwacha is tried in both facings.
    for (bool left : {false, true}) {
        if (left) hw->Flip();
        // Spawns one arrow directly, past the cool-down and the timing of a volley, so the pool's
        // last active object is this arrow.
        hw->SpawnArrow();
        GameObject* arrow =
            VexaFramework::SimplePool::GetLastActiveobj(ExplosionBlast::LoadEffect(PrefabName::HwachaArrow).get());
        ASSERT_NE(arrow, nullptr);
        auto* body = arrow->GetComponent<Platform::Rigidbody2D>();
        // The spawn point's right axis is not reversed by the flip, so facing left needs the force
        // negated. The spin changes sign with it.
        Vector2 axis = hw->trPoinSpawn1->right() * (left ? -hw->forceSpawn : hw->forceSpawn);
        EXPECT_NEAR(body->velocity().x, axis.x, 1e-3f);
        EXPECT_NEAR(body->velocity().y, axis.y, 1e-3f);
        EXPECT_FLOAT_EQ(body->angularVelocity(), (left ? 6 : -6) * hw->forceSpawn);
    }
}

TEST_F(VehiclesTest, ATrebuchetLobsAtWhatLivesInFrontOrSixUnitsAndNeverANaN) {
    auto* tb = Make<TrebuchetController>(ObjectID::Trebuchet, {0, 40});
    ASSERT_NE(tb, nullptr);
    tb->mRigidbody2D->SetBodyType(Platform::RigidbodyType2D::Static);
    ASSERT_NE(tb->trPointSpawnProjectile.Get(), nullptr);
    EXPECT_EQ(tb->highlightObjects.size(), 2u);
    float t = tb->timeFly, v = tb->maxVelocity;
    // The flight time divides the distance, so it must be above zero before the cases below are
    // worked out.
    ASSERT_GT(t, 0);
    struct Case {
        float humanX;  // relative to the trebuchet; 0 for none
        float vx;
    };
    // A human 8 ahead is aimed at, giving 8 / t across. One at 1.5 is too near, one at -5 is
    // behind and 0 means nobody, so these three fall back to a throw of 6.
    for (Case c : {Case{8, 8 / t}, Case{1.5f, 6 / t}, Case{-5, 6 / t}, Case{0, 6 / t}}) {
        // Lives for one pass of the loop, so the human of one case is gone before the next stone
        // is thrown.
        FakeHumanGuard guard(this, c.humanX);
        GameObject* stone = tb->SpawnProjectile();
        ASSERT_NE(stone, nullptr);
        Vector2 vel = stone->GetComponent<Platform::Rigidbody2D>()->velocity();
        EXPECT_NEAR(vel.x, c.vx, 1e-3f) << c.humanX;
        // The distance fixes the speed across, and the upward speed makes up the rest to the
        // launch speed. A far throw is therefore flatter than a near one, not faster.
        EXPECT_NEAR(vel.Magnitude(), v, 1e-3f) << "always thrown at its launch speed";
        EXPECT_NE(field().FindEntry(stone), nullptr) << "a placeable object from then on";
        Platform::Engine::Get().Destroy(stone);
    }
    tb->Resize(2);
    GameObject* big = tb->SpawnProjectile();
    EXPECT_FLOAT_EQ(big->transform()->localScale().x, 2);
    // With no target the fallback distance follows the facing, so the throw of 6 goes to the left.
    tb->Flip();
    EXPECT_NEAR(tb->LaunchVelocity(std::nullopt).x, -6 / t, 1e-4f);
    tb->timeFly = 0.1f;  // too short a flight for the way
    // Covering 12 units in 0.1 s asks for 120 across, more than the launch speed allows. The
    // upward part would then be the root of a negative number, so it has to become 0.
    Vector2 flat = tb->LaunchVelocity(12);
    EXPECT_FALSE(std::isnan(flat.y));
    EXPECT_FLOAT_EQ(flat.y, 0);
}

}  // namespace
