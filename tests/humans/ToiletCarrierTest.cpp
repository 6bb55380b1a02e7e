#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/PlatformWiring.h"
#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/LayermaskConfig.h"
#include "framework/PrefabsMgr.h"
#include "humans/BaseBodyPartController.h"
#include "humans/JasonVoorheesToiletController.h"
#include "humans/ScientistSkibidiController.h"
#include "humans/SkibidiPoliceJetpackController.h"
#include "humans/ToiletHydraController.h"
#include "humans/ToiletMonsterController.h"
#include "humans/ToiletPoliceController.h"
#include "humans/ToiletmanController.h"
#include "platform/assets/Instantiator.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "playfield/GameplayMgr.h"
#include "tests/support/GameFixture.h"
#include "tests/support/OffscreenPicture.h"
#include "weapons/BaseBulletController.h"

using namespace Platform;
using namespace Tumbleworks;
using VexaFramework::GameMgr;

namespace {

/// The whole game booted headless onto map 1, where carriers are dropped as a tap drops a
/// living thing: a human layer, registered as living, then EndDrag.
class ToiletCarrierTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        WirePlatform();
        ASSERT_TRUE(BootToHome());
        ASSERT_TRUE(EnterMap(0, 3));
        ASSERT_TRUE(field().goMap);
        Random::Seed(7);
    }
    void TearDown() override {
        engine->Shutdown();
        GameFixture::TearDown();
    }
    GameplayMgr& field() { return *GameplayMgr::Current(); }

    float GroundY(float x) {
        RaycastHit2D hit = Physics2D::Raycast({x, 20}, {0, -1}, 40, VexaFramework::LayermaskConfig::maskGround);
        EXPECT_TRUE(hit) << "no ground below x = " << x;
        return hit.point.y;
    }

    GameObject* Drop(ObjectID id, float x, float lift) {
        auto prefab = GameMgr::instance->prefabMgr->GetPrefab(VexaFramework::PrefabKey(id));
        if (!prefab) return nullptr;
        GameObject* g = Instantiator::Instantiate(*prefab, Vector3{x, GroundY(x) + lift, 0}, 0, field().goMap.Get());
        std::optional<int> layer = field().TakeHumanLayer();
        EXPECT_TRUE(layer);
        auto* live = g->GetComponent<ILiveObject>();
        EXPECT_NE(live, nullptr);
        live->SetInitLayer(layer.value_or(0));
        field().livingObjects.push_back(g);
        field().AddObjectToList(g, VexaFramework::PrefabKey(id), layer.value_or(-1));
        live->EndDrag();
        return g;
    }
    template <class C>
    C* DropCarrier(ObjectID id, float x = 0) {
        // The walking toilet stands on its legs; the others on their bowl's foot.
        GameObject* g = Drop(id, x, id == ObjectID::ScientistSkibidi ? 0.7f : 0.46f);
        return g ? g->GetComponent<C>() : nullptr;
    }
    HumanController* DropHuman(float x) {
        GameObject* g = Drop(ObjectID::TomatoMan, x, 1.63f);
        return g ? g->GetComponent<HumanController>() : nullptr;
    }
    static ToiletmanController* Rider(BaseToiletCarrier* c, size_t i = 0) {
        return dynamic_cast<ToiletmanController*>(c->toiletHumans.at(i).Get());
    }
    /// The laser bullets now in flight.
    static std::vector<BaseBulletController*> Lasers() {
        std::vector<BaseBulletController*> out;
        for (auto& root : Engine::Get().activeScene().roots())
            if (root->name.rfind("LaserBullet", 0) == 0 && root->activeInHierarchy())
                if (auto* b = root->GetComponent<BaseBulletController>()) out.push_back(b);
        return out;
    }
};

// Every offered carrier dropped on map 1 stays upright with its riders sitting in the bowl, alive
// and hovering, and nothing is logged as an error; the line-up's picture lands in the output.
TEST_F(ToiletCarrierTest, CarriersStandUprightWithTheirRidersInTheBowl) {
    uint64_t errors = Log::Count(LogLevel::Error);
    auto picture = std::make_unique<Testing::OffscreenPicture>(1100, 600);
    ASSERT_TRUE(picture->ok());
    auto* monster = DropCarrier<ToiletMonsterController>(ObjectID::ToiletMonster, -3);
    auto* hydra = DropCarrier<ToiletHydraController>(ObjectID::ToiletHydra, -1.5f);
    auto* jet = DropCarrier<SkibidiPoliceJetpackController>(ObjectID::SkibidiPoliceJetpack, 0.1f);
    auto* jason = DropCarrier<JasonVoorheesToiletController>(ObjectID::JasonVoorheesToilet, 1.5f);
    auto* sci = DropCarrier<ScientistSkibidiController>(ObjectID::ScientistSkibidi, 2.8f);
    ASSERT_TRUE(monster && hydra && jet && jason && sci);
    ASSERT_EQ(monster->toiletHumans.size(), 1u);
    ASSERT_EQ(hydra->toiletHumans.size(), 3u);
    Camera& cam = *field().mainCam;
    cam.transform()->SetPosition({-0.3f, GroundY(0) + 1.6f, cam.transform()->position().z});
    cam.orthographicSize = 2.6f;
    Frames(300);
    EXPECT_TRUE(picture->Save("toilets", "carriers.png"));
    for (BaseToiletCarrier* c : {static_cast<BaseToiletCarrier*>(monster), static_cast<BaseToiletCarrier*>(hydra),
                                 static_cast<BaseToiletCarrier*>(jet), static_cast<BaseToiletCarrier*>(jason),
                                 static_cast<BaseToiletCarrier*>(sci)}) {
        EXPECT_LT(std::fabs(c->mRigidbody2D->rotation()), 20) << c->gameObject()->name;
        EXPECT_FALSE(c->IsDied());
        for (auto& r : c->toiletHumans) {
            EXPECT_GT(r->transform()->position().y, c->transform()->position().y + 0.2f) << "a head above the bowl";
            EXPECT_LT(Vector2::Distance(r->trLowerBody->transform()->position(), c->transform()->position()), 0.4f);
            EXPECT_EQ(r->gameObject()->layer(), c->gameObject()->layer());
        }
    }
    EXPECT_EQ(Log::Count(LogLevel::Error), errors);
}

// The attack step by facing and the target's side: a target at the rider's own x counts as
// behind a rider facing right and ahead of one facing left. A step that turns does not fire.
TEST_F(ToiletCarrierTest, AttackStepTurnsOrFiresByFacing) {
    struct Case {
        bool facingRight;
        float dx;
        bool fires;
    } cases[] = {{true, 0, false},  {false, 0, true},  {true, 1, true},
                 {false, 1, false}, {true, -1, false}, {false, -1, true}};
    auto* monster = DropCarrier<ToiletMonsterController>(ObjectID::ToiletMonster, -2);
    HumanController* target = DropHuman(2);
    ASSERT_TRUE(monster && target);
    Frames(60);
    ToiletmanController* rider = Rider(monster);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing right " << c.facingRight << ", dx " << c.dx);
        Vector3 s = monster->transform()->localScale();
        monster->transform()->SetLocalScale({c.facingRight ? std::fabs(s.x) : -std::fabs(s.x), s.y, s.z});
        Vector3 at = rider->transform()->position();
        target->transform()->SetPosition({at.x + c.dx, at.y + 0.5f, 0});
        int shots = rider->ShotsFired();
        rider->AttackStep();
        EXPECT_EQ(rider->trTarget.Get(), target->transform());
        EXPECT_EQ(rider->ShotsFired() - shots, c.fires ? 1 : 0);
        EXPECT_EQ(monster->transform()->localScale().x > 0, c.fires == c.facingRight) << "turned only when not firing";
    }
    // A target that keeps changing sides makes it turn on every step and fire on none.
    int shots = rider->ShotsFired();
    for (int i = 0; i < 6; ++i) {
        Vector3 at = rider->transform()->position();
        float dx = rider->transform()->lossyScale().x > 0 ? -1.0f : 1.0f;
        target->transform()->SetPosition({at.x + dx, at.y, 0});
        rider->AttackStep();
    }
    EXPECT_EQ(rider->ShotsFired(), shots);
}

// Every laser flies with damage 80 at the rider's size, spares the rider's layer, and none is
// fired while the game is paused.
TEST_F(ToiletCarrierTest, LaserShotsCarryDamageEightyAndStopWhilePaused) {
    auto* monster = DropCarrier<ToiletMonsterController>(ObjectID::ToiletMonster, -2);
    ASSERT_TRUE(monster);
    Frames(30);
    ToiletmanController* rider = Rider(monster);
    rider->SpawnBullet();
    std::vector<BaseBulletController*> shots = Lasers();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->flightDamage(), ToiletmanController::kBulletDamage);
    EXPECT_EQ(shots[0]->gameObject()->layer(), rider->gameObject()->layer());
    EXPECT_GT(shots[0]->transform()->right().x, 0.9f) << "along the rider's facing";

    GameMgr::instance->generalVariables->isPauseGame = true;
    rider->SpawnBullet();
    EXPECT_EQ(rider->ShotsFired(), 1);
    GameMgr::instance->generalVariables->isPauseGame = false;

    monster->Flip();
    rider->SpawnBullet();
    bool leftward = false;
    for (BaseBulletController* b : Lasers())
        if (b != shots[0] && b->transform()->right().x < -0.9f) leftward = true;
    EXPECT_TRUE(leftward) << "a mirrored muzzle fires the other way";
}

// Auto attack on the carrier on a red tomato man: the riders shoot him and the carrier hops;
// off stops both and hides the circle.
TEST_F(ToiletCarrierTest, AutoAttackShootsAnEnemyAndHopsUntilSwitchedOff) {
    auto* monster = DropCarrier<ToiletMonsterController>(ObjectID::ToiletMonster, -1);
    HumanController* target = DropHuman(0.8f);
    ASSERT_TRUE(monster && target);
    target->ChangeTeam(TeamLivingType::Red);
    Frames(30);
    float health = target->Health();
    ToiletmanController* rider = Rider(monster);
    monster->AutoAttack(true);
    EXPECT_TRUE(rider->bodyParts.front()->GetStateAction(ActionObjectType::AutoAttack));
    EXPECT_TRUE(rider->goRangeAttack->activeSelf());
    EXPECT_GE(rider->AttackPeriod(), 0.3f);
    EXPECT_LE(rider->AttackPeriod(), 0.6f);
    float x0 = monster->transform()->position().x;
    Frames(180);
    EXPECT_GT(rider->ShotsFired(), 0);
    EXPECT_LT(target->Health(), health) << "the lasers hit him";
    EXPECT_GT(monster->transform()->position().x, x0 + 0.1f) << "it hopped toward him";
    monster->AutoAttack(false);
    EXPECT_FALSE(rider->goRangeAttack->activeSelf());
    int shots = rider->ShotsFired();
    Frames(120);
    EXPECT_EQ(rider->ShotsFired(), shots);
}

TEST_F(ToiletCarrierTest, HopsFollowFacingGroundAndUnwrappedRotation) {
    auto* monster = DropCarrier<ToiletMonsterController>(ObjectID::ToiletMonster, -1);
    ASSERT_TRUE(monster);
    Frames(60);
    Rigidbody2D* body = monster->mRigidbody2D.Get();
    ASSERT_TRUE(monster->IsOnGround());
    monster->Hop();
    EXPECT_NEAR(body->velocity().x, 0.65f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, 2, 1e-4f);
    Frames(90);
    monster->Flip();
    Frames(30);
    monster->Hop();
    EXPECT_NEAR(body->velocity().x, -0.65f, 1e-4f) << "after a flip it hops the other way";

    // Turned over once: it spins a whole turn back, not zero.
    Frames(90);
    body->SetRotation(360);
    monster->Hop();
    EXPECT_NEAR(body->angularVelocity(), -360, 1e-2f);

    // Contacts are counted: one of two ending leaves it on the ground; in the air it does not hop.
    Collision2D contact;
    Frames(90);
    while (monster->IsOnGround()) monster->OnCollisionExit2D(contact);
    monster->OnCollisionEnter2D(contact);
    monster->OnCollisionEnter2D(contact);
    monster->OnCollisionExit2D(contact);
    EXPECT_TRUE(monster->IsOnGround());
    monster->OnCollisionExit2D(contact);
    EXPECT_FALSE(monster->IsOnGround());
    body->SetVelocity({0, 0});
    monster->Hop();
    EXPECT_EQ(body->velocity().y, 0) << "no hop in the air";
}

// The hydra is alive while any rider is, answers None once its riders are gone, and a loss of
// control kills every rider once, after the first delay.
TEST_F(ToiletCarrierTest, HydraLivesThroughItsRidersAndLosesControlOnce) {
    auto* hydra = DropCarrier<ToiletHydraController>(ObjectID::ToiletHydra, 1);
    ASSERT_TRUE(hydra);
    Frames(30);
    Rider(hydra, 0)->Dead();
    Rider(hydra, 1)->Dead();
    EXPECT_FALSE(hydra->IsDied());
    HumanController* asker = DropHuman(-0.5f);
    EXPECT_EQ(field().FindNearestLiveObject(asker->transform(), 5, asker->gameObject(), TeamLivingType::None, true),
              hydra->transform())
        << "still a target";
    hydra->LostControll(1);
    hydra->LostControll(0.1f);
    Frames(30);
    EXPECT_FALSE(Rider(hydra, 2)->isDied) << "the second loss of control is ignored";
    Frames(40);
    EXPECT_TRUE(Rider(hydra, 2)->isDied);
    EXPECT_TRUE(hydra->IsDied());
    EXPECT_EQ(Rider(hydra, 2)->constantForceHead->force, Vector2(0, 0)) << "the dead rider falls";

    hydra->toiletHumans.clear();
    EXPECT_EQ(hydra->GetTeamType(), TeamLivingType::None);
    EXPECT_TRUE(hydra->IsDied());
}

// A team puts the whole carrier on the team's layer; auto attack off on a dead rider clears its
// parts' state but leaves its circle alone; a revive hovers again.
TEST_F(ToiletCarrierTest, TeamLayerDeathAndRevive) {
    auto* monster = DropCarrier<ToiletMonsterController>(ObjectID::ToiletMonster, -1);
    ASSERT_TRUE(monster);
    Frames(20);
    ToiletmanController* rider = Rider(monster);
    rider->ChangeTeam(TeamLivingType::Green);
    int green = Layers::NameToLayer(VexaFramework::LayermaskConfig::Layer_TeamGreen);
    EXPECT_EQ(monster->gameObject()->layer(), green);
    EXPECT_EQ(monster->GetTeamType(), TeamLivingType::Green);

    monster->AutoAttack(true);
    rider->Dead();
    EXPECT_TRUE(monster->IsDied());
    EXPECT_FALSE(Tweens::IsPlaying(monster->tweenWalk)) << "its death clears the hops";
    rider->AutoAttack(false);
    EXPECT_TRUE(rider->goRangeAttack->activeSelf()) << "a dead rider's circle keeps its state";
    EXPECT_FALSE(rider->bodyParts.front()->GetStateAction(ActionObjectType::AutoAttack));

    // The circle is hidden by the field's call even after the rider was disabled once.
    monster->gameObject()->SetActive(false);
    monster->gameObject()->SetActive(true);
    rider->goRangeAttack->SetActive(true);
    GameMgr::instance->gameEvents->onHideRangeAttack.Invoke();
    EXPECT_FALSE(rider->goRangeAttack->activeSelf());

    rider->StartRevive();
    EXPECT_FALSE(monster->IsDied());
    Frames(40);
    EXPECT_NE(rider->constantForceHead->force, Vector2(0, 0)) << "hovering again";
}

// A police rider hands its auto attack back to its carrier: the carrier does not pass it on
// again (it used to recurse without end).
TEST_F(ToiletCarrierTest, PoliceRiderOnAHoppingCarrierDoesNotRecurse) {
    auto* monster = DropCarrier<ToiletMonsterController>(ObjectID::ToiletMonster, -1);
    ASSERT_TRUE(monster);
    auto prefab = Resources::Load<Template>("Humans/ToiletPolice");
    ASSERT_TRUE(prefab);
    GameObject* g = Instantiator::Instantiate(*prefab, monster->transform()->position() + Vector3{0, 0.5f, 0}, 0,
                                              monster->gameObject());
    auto* police = g->GetComponent<ToiletPoliceController>();
    ASSERT_TRUE(police);
    monster->toiletHumans = {Ref<HumanController>(police)};
    police->AutoAttack(true);
    EXPECT_TRUE(Tweens::IsPlaying(monster->tweenWalk));
    EXPECT_TRUE(Tweens::IsPlaying(police->tweenAutoAttack));
    monster->AutoAttack(false);
    EXPECT_FALSE(Tweens::IsPlaying(police->tweenAutoAttack));
}

// Destroying a rider destroys its carrier; destroying the carrier destroys its riders.
TEST_F(ToiletCarrierTest, DestructionCascadesBothWays) {
    auto* monster = DropCarrier<ToiletMonsterController>(ObjectID::ToiletMonster, -2);
    auto* hydra = DropCarrier<ToiletHydraController>(ObjectID::ToiletHydra, 1);
    ASSERT_TRUE(monster && hydra);
    Frames(10);
    Ref<GameObject> monsterObject = monster->gameObject(), hydraRider = Rider(hydra, 1)->gameObject();
    Engine::Get().Destroy(Rider(monster)->gameObject());
    Engine::Get().Destroy(hydra->gameObject());
    Frames(2);
    EXPECT_FALSE(monsterObject.Get());
    EXPECT_FALSE(hydraRider.Get());
}

// Without a target the toilet always climbs: 7.5 below its cruising height, 6 to 6.1 above,
// scaled by its gravity scale held within [0.3, 1].
TEST_F(ToiletCarrierTest, JetpackCruisesUpByHeightAndGravityScale) {
    auto* jet = DropCarrier<SkibidiPoliceJetpackController>(ObjectID::SkibidiPoliceJetpack, -1);
    ASSERT_TRUE(jet);
    Frames(10);
    float y = jet->transform()->position().y;
    struct Case {
        float gravityScale, heightAbove, lo, hi;
    } cases[] = {{1, 1, 7.5f, 7.5f}, {1, -1, 6, 6.1f}, {0.1f, 1, 2.25f, 2.25f}, {0.1f, -1, 1.8f, 1.83f},
                 {2, 1, 7.5f, 7.5f}, {2, -1, 6, 6.1f}, {0.5f, 1, 3.75f, 3.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gravity " << c.gravityScale << ", height " << c.heightAbove);
        jet->mRigidbody2D->SetGravityScale(c.gravityScale);
        jet->targetHeightFlying = y + c.heightAbove;
        Vector2 v = jet->CruiseVelocity();
        EXPECT_EQ(v.x, 0);
        EXPECT_GE(v.y, c.lo - 1e-4f);
        EXPECT_LE(v.y, c.hi + 1e-4f);
    }
    // The chase goal: beside the target on the toilet's side, 2 above it.
    Vector2 me = jet->transform()->position();
    EXPECT_LT(Vector2::Distance(jet->ApproachPoint(me + Vector2{3, 0}), me + Vector2{1.4f, 2}), 1e-4f);
    EXPECT_LT(Vector2::Distance(jet->ApproachPoint(me + Vector2{-3, 1}), me + Vector2{-1.4f, 3}), 1e-4f);
    EXPECT_LT(Vector2::Distance(jet->ApproachPoint(me), me + Vector2{-1.6f, 2}), 1e-4f)
        << "a target at its own x counts as on its right";
}

// The guns turn toward the second gun's angle to the target, the first 10 % of the way a step,
// the second 20 %, and a gun bursts only once within 5 degrees; no rocket leaves while paused,
// and disabling clears the burst marks so every gun fires again.
TEST_F(ToiletCarrierTest, JetpackGunsSettleInOrderAndFireWithinFiveDegrees) {
    auto* jet = DropCarrier<SkibidiPoliceJetpackController>(ObjectID::SkibidiPoliceJetpack, -2);
    HumanController* target = DropHuman(1.5f);
    ASSERT_TRUE(jet && target);
    ASSERT_EQ(jet->dictAngleGuns.size(), 2u);
    Frames(20);
    jet->deltaTimeFindTarget = 1000;  // the target set here stays
    jet->trTarget = target->transform();
    jet->FlightStep(false);
    float a0 = jet->dictAngleGuns[0].second, a1 = jet->dictAngleGuns[1].second;
    ASSERT_GT(std::fabs(a1), 1) << "the man's aim point is off the guns' line";
    EXPECT_NEAR(a0 / a1, 0.5f, 0.15f) << "the first gun turns half as fast as the second";
    EXPECT_FALSE(jet->isGunAttacking[0]);
    EXPECT_FALSE(jet->isGunAttacking[1]);
    for (int i = 0; i < 40 && !jet->isGunAttacking[1]; ++i) jet->FlightStep(false);
    EXPECT_TRUE(jet->isGunAttacking[1]) << "the second gun bursts once on target";

    GameMgr::instance->generalVariables->isPauseGame = true;
    jet->SpawnBullet(0);
    EXPECT_EQ(jet->RocketsFired(), 0);
    GameMgr::instance->generalVariables->isPauseGame = false;
    jet->SpawnBullet(0);
    EXPECT_EQ(jet->RocketsFired(), 1);

    jet->gameObject()->SetActive(false);
    jet->gameObject()->SetActive(true);
    EXPECT_FALSE(jet->isGunAttacking[1]) << "a burst cut short by disabling leaves no mark";
}

// A flip turns the toilet to the left and sets its flame's local scale back against it; the range
// verbs drive the rider's circle.
TEST_F(ToiletCarrierTest, JetpackFlipKeepsItsFlameAndDrivesTheRiderCircle) {
    auto* jet = DropCarrier<SkibidiPoliceJetpackController>(ObjectID::SkibidiPoliceJetpack, -2);
    ASSERT_TRUE(jet);
    Transform* flame = jet->engineEffect->transform();
    jet->Flip();
    EXPECT_LT(jet->transform()->lossyScale().x, 0);
    EXPECT_EQ(flame->localScale().x, -1);
    EXPECT_GT(flame->lossyScale().x, 0);
    ToiletmanController* rider = Rider(jet);
    jet->ChangeRangeAttack(5);
    EXPECT_EQ(rider->currentRadiusAttack, 5);
    EXPECT_EQ(rider->goRangeAttack->transform()->localScale().x, 5);
    rider->goRangeAttack->SetActive(true);
    jet->CheckAutoAttack();
    EXPECT_FALSE(rider->goRangeAttack->activeSelf()) << "auto attack is off";
}

// On auto attack the toilet lifts off, hovers above and beside a man in range and fires rockets
// at him; off, it stops flying and falls.
TEST_F(ToiletCarrierTest, JetpackFliesAboveAManAndFiresRockets) {
    auto* jet = DropCarrier<SkibidiPoliceJetpackController>(ObjectID::SkibidiPoliceJetpack, -2);
    HumanController* target = DropHuman(0.5f);
    ASSERT_TRUE(jet && target);
    Frames(20);
    float ground = jet->transform()->position().y;
    jet->AutoAttack(true);
    EXPECT_TRUE(jet->engineEffect->activeSelf());
    EXPECT_TRUE(Rider(jet)->goRangeAttack->activeSelf());
    float health = target->Health();
    bool targeted = false;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        targeted = targeted || jet->trTarget.Get() == target->transform();
    }
    EXPECT_TRUE(targeted);
    EXPECT_GT(jet->transform()->position().y, ground + 1) << "flying";
    EXPECT_LT(std::fabs(jet->mRigidbody2D->rotation()), 15) << "kept upright";
    EXPECT_GT(jet->RocketsFired(), 0);
    EXPECT_LT(target->Health(), health) << "the rockets hit him";
    jet->AutoAttack(false);
    EXPECT_FALSE(jet->engineEffect->activeSelf());
    float high = jet->transform()->position().y;
    Frames(60);
    EXPECT_LT(jet->transform()->position().y, high - 0.3f) << "falling";
}

// Auto attack drives the claw toilet, moves its claw and fires its gun; a flip keeps the drive
// until the next Active; off stops all but leaves the menu's Active on; a dead rider's toilet
// takes no command.
TEST_F(ToiletCarrierTest, ClawToiletDrivesByTheFacingAtActiveAndStopsOnOff) {
    auto* jason = DropCarrier<JasonVoorheesToiletController>(ObjectID::JasonVoorheesToilet, -2);
    ASSERT_TRUE(jason);
    ASSERT_TRUE(jason->mainGun);
    ASSERT_EQ(jason->chainSaws.size(), 1u);
    Frames(20);
    ConstantForce2D* drive = jason->mConstanceForce2d.Get();
    EXPECT_EQ(jason->animatorClaw->speed, 0) << "the claw is frozen until it attacks";
    jason->AutoAttack(true);
    EXPECT_EQ(drive->force, Vector2(jason->forceMove, 0));
    EXPECT_GT(jason->forceMove, 0);
    EXPECT_EQ(jason->animatorClaw->speed, 1);
    EXPECT_TRUE(jason->GetStateAction(ActionObjectType::Active));
    jason->Flip();
    EXPECT_EQ(drive->force, Vector2(jason->forceMove, 0)) << "a flip keeps the drive";
    jason->Active();
    EXPECT_EQ(drive->force, Vector2(-jason->forceMove, 0)) << "the next Active turns it";
    Frames(60);
    int bullets = 0;
    for (auto& root : Engine::Get().activeScene().roots())
        if (root->name.rfind("BulletPistol", 0) == 0) ++bullets;
    EXPECT_GT(bullets, 0) << "the main gun fires";
    jason->AutoAttack(false);
    EXPECT_EQ(drive->force, Vector2(0, 0));
    EXPECT_EQ(jason->animatorClaw->speed, 0);
    EXPECT_TRUE(jason->GetStateAction(ActionObjectType::Active)) << "Active is left on";

    Rider(jason)->Dead();
    jason->Active();
    EXPECT_EQ(drive->force, Vector2(0, 0)) << "a dead rider's toilet ignores commands";
    jason->AutoAttack(true);
    EXPECT_FALSE(jason->GetStateAction(ActionObjectType::AutoAttack));
}

// The walking toilet: auto attack sets it walking on its legs, its waves leave in bursts of three
// at 0, 0.1 and 0.2 s and again at 1.1 s; lifted off the ground it gets no force; its claw tip
// wounds what it touches; after the rider's death nothing walks on.
TEST_F(ToiletCarrierTest, ScientistToiletWalksOnItsLegsAndFiresWaveBursts) {
    uint64_t errors = Log::Count(LogLevel::Error);
    auto* sci = DropCarrier<ScientistSkibidiController>(ObjectID::ScientistSkibidi, -2);
    ASSERT_TRUE(sci);
    ASSERT_EQ(sci->colliderLegs.size(), 2u);
    ASSERT_TRUE(sci->sawHand && sci->colliderClawSharp);
    EXPECT_EQ(Log::Count(LogLevel::Error), errors);
    Frames(60);
    ASSERT_GT(sci->CountLegBone2Trigger(), 0) << "standing on its feet";
    ConstantForce2D* drive = sci->mConstanceForce2d.Get();

    // Waves by the 1/60 s frame: at 0, 0.1 and 0.2 s, then none until 1.1 s.
    sci->AutoAttack(true);
    EXPECT_EQ(drive->force, Vector2(sci->forceMove, 0));
    struct Step {
        int frames, waves;
    } steps[] = {{1, 1}, {6, 2}, {6, 3}, {50, 3}, {6, 4}};  // at 0.02, 0.12, 0.22, 1.05, 1.15 s
    int start = sci->WavesFired() - 1;
    for (const Step& st : steps) {
        Frames(st.frames);
        EXPECT_EQ(sci->WavesFired() - start, st.waves) << "after " << st.frames << " more frames";
    }

    // No leg contact: no force, whatever the Active state; the first contact drives it again.
    sci->CountLegBone2Trigger(0);
    EXPECT_EQ(drive->force, Vector2(0, 0));
    sci->CountLegBone2Trigger(1);
    EXPECT_EQ(drive->force, Vector2(sci->forceMove, 0));

    // The claw tip on a tomato man: the item's damage as a bullet, and a bleeding wound.
    HumanController* victim = DropHuman(2);
    Frames(10);
    float health = victim->Health();
    Collision2D touch;
    touch.otherCollider = sci->colliderClawSharp.Get();
    touch.gameObject = victim->bodyParts[1]->gameObject();
    sci->OnCollisionEnter2D(touch);
    EXPECT_LT(victim->Health(), health);

    Rider(sci)->Dead();
    EXPECT_EQ(drive->force, Vector2(0, 0)) << "the scientist's death stops its toilet";
    sci->CountLegBone2Trigger(2);
    EXPECT_EQ(drive->force, Vector2(0, 0)) << "nothing walks after the rider's death";
    int waves = sci->WavesFired();
    Frames(80);
    EXPECT_EQ(sci->WavesFired(), waves);
}

}  // namespace
