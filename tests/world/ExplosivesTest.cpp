/*
 * Drives the throwable and placed explosives, the spawned powers and the gas through their public
 * calls, and reads the outcome from probes that record hits, burns, freezes and gas. A typical
 * case sets the item's parameters, makes it, puts probes at chosen distances, calls Active or
 * Explosion, and then advances time with Step. A step lasts 0.02 s unless a length is passed, so
 * fuses are checked by looking just before and just after the moment they should end. An item can
 * be destroyed while time advances, so its object is held through a Ref taken beforehand, and the
 * raw controller pointer is not used once the item has gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/GameEvents.h"
#include "framework/MySpawnParticle.h"
#include "framework/SimplePool.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/IDamage.h"
#include "playfield/IEffectHuman.h"
#include "playfield/IGeneralObject.h"
#include "tests/world/ExplosivesFixture.h"
#include "world/BlastItemController.h"
#include "world/ChristmasBallController.h"
#include "world/EBombController.h"
#include "world/GasSmokeController.h"
#include "world/GrenadeController.h"
#include "world/LandMineController.h"
#include "world/LightningItemController.h"
#include "world/PetrolBombController.h"
#include "world/PullItemController.h"
#include "world/SheepBombController.h"
#include "world/SmokeGrenadeController.h"
#include "world/TimeBombController.h"
#include "world/TomahawkController.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Vector2;
using Testing::BlastProbe;
using Testing::MaterialProbe;

namespace {

class ExplosivesTest : public Testing::ExplosivesFixture {};

// Damage falls linearly from full at the centre to zero at the radius, measured to the transform
// and not to the nearest edge of the collider. Four probes cover the centre, the rim, an object
// with two colliders, and a collider on a child of the body.
TEST_F(ExplosivesTest, TheBlastDamagesByDistanceAndPushesOnlyWhatCarriesItsOwnBody) {
    auto* grenade = Grenade();
    ASSERT_NE(grenade, nullptr);
    EXPECT_FLOAT_EQ(grenade->radiusEffect, 3);
    auto* atCentre = Probe({0, 40});
    // Its transform lies at R, its collider reaches back inside.
    auto* atRim = Probe({3.0f, 40.5f}, 0.6f);
    // At 1.5 of a radius of 3 each collider brings half of 200, so the two hits of 100 add up to
    // the full 200.
    auto* twice = Probe({-1.5f, 40}, 0.1f, false, 2);
    // The body sits on the parent and the collider on the child, at a distance of 1 where a hit
    // would otherwise be certain.
    auto* childOnly = Probe({0, 41}, 0.1f, true);
    Platform::Ref<GameObject> alive(grenade->gameObject());
    grenade->Explosion({0, 40});
    EXPECT_EQ(field().FindEntry(alive.Get()), nullptr) << "it left the registry";
    Step(1);

    ASSERT_EQ(atCentre->hits.size(), 1u);
    EXPECT_FLOAT_EQ(atCentre->hits[0], kDamage);
    ASSERT_EQ(atRim->hits.size(), 1u);
    // The transform is about 3.04 from the centre, past the radius of 3, yet the collider starts
    // at x = 2.4 and is found. The hit is therefore delivered with damage held at 0 and not
    // negative.
    EXPECT_FLOAT_EQ(atRim->hits[0], 0);
    Vector2 v = Body(atRim)->velocity();
    EXPECT_NEAR(v.x, 0, 1e-3f) << "at the rim only the upward push is left";
    EXPECT_GT(v.y, 0);
    ASSERT_EQ(twice->hits.size(), 2u) << "each collider counts";
    EXPECT_NEAR(twice->Total(), kDamage, 1e-3f);
    EXPECT_TRUE(childOnly->hits.empty()) << "a collider without its own body is skipped";
    EXPECT_NEAR(Body(childOnly)->velocity().y, 0, 1e-4f);
    EXPECT_TRUE(Gone(alive.Get()));
}

// The blast radius and force follow the size of the object's scale, and the sign that mirrors it
// must not turn them negative. The grenades stand 40 apart so that neither blast reaches the
// other's probes.
TEST_F(ExplosivesTest, AResizedFlippedGrenadeBlastsTwiceAsFarAndHard) {
    auto* small = Grenade({-20, 40});
    auto* big = Grenade({20, 40});
    ASSERT_TRUE(small && big);
    big->transform()->SetLocalScale({-2, 2, 1});
    // Here 1.5 of 3 and, for the big grenade, 3 of 6 are both half the radius, so the damage must
    // match. The third probe at 4.5 of 6 keeps a quarter, 200 * 0.25 = 50.
    auto* nearSmall = Probe({-20 + 1.5f, 40});
    auto* nearBig = Probe({20 + 3.0f, 40});
    auto* farBig = Probe({20 + 4.5f, 40});
    small->Explosion({-20, 40});
    big->Explosion({20, 40});
    Step(1);
    EXPECT_NEAR(nearSmall->Total(), nearBig->Total(), 1e-3f) << "the same fraction of twice the radius";
    EXPECT_NEAR(farBig->Total(), kDamage * 0.25f, 1e-3f) << "beyond the unscaled radius";
    // Twice the force on the same mass at the same fraction of the radius.
    EXPECT_NEAR(Body(nearBig)->velocity().x, 2 * Body(nearSmall)->velocity().x, 1e-2f);
    EXPECT_NEAR(Body(nearBig)->velocity().y, 2 * Body(nearSmall)->velocity().y, 1e-2f);
    bool sawBigEffect = false;
    // The effect's name is matched by its beginning, so a suffix added to the instance's name does
    // no harm. The grenade's own scale is (-2, 2, 1), so finding 2 on both x and z shows that the
    // effect is scaled evenly by the absolute size.
    for (auto& root : Platform::Engine::Get().activeScene().roots())
        if (root->name.rfind("GrenadeExplosion", 0) == 0 && root->activeInHierarchy() &&
            root->transform()->localScale().x == 2 && root->transform()->localScale().z == 2)
            sawBigEffect = true;
    EXPECT_TRUE(sawBigEffect);
}

// Removal needs both an Explosion source and an amount strictly above 100000. The removed grenade
// still shows one effect, but the probe half a unit away takes no damage.
TEST_F(ExplosivesTest, OnlyASwallowingBlastRemovesAnExplosiveAndThenWithoutABlast) {
    struct Case {
        SourceTakeDamage source;
        float amount;
        // A float near 100000 moves in steps of about 0.008, so 100000.01f is stored as a value
        // just above the limit and really tests the strict comparison.
        bool removed;
    } cases[] = {{SourceTakeDamage::Explosion, 100000, false},
                 {SourceTakeDamage::Explosion, 100000.01f, true},
                 {SourceTakeDamage::Bullet, 500000, false}};
    for (const Case& c : cases) {
        auto* grenade = Grenade();
        auto* probe = Probe({0.5f, 40});
        // Effects from an earlier case may still be alive, so only the difference counts.
        int effects = CountLive("GrenadeExplosion");
        Platform::Ref<GameObject> alive(grenade->gameObject());
        grenade->TakeDamage(c.amount, {0, 40}, c.source);
        Step(1);
        EXPECT_EQ(Gone(alive.Get()), c.removed) << c.amount;
        EXPECT_EQ(CountLive("GrenadeExplosion") - effects, c.removed ? 1 : 0) << c.amount;
        EXPECT_TRUE(probe->hits.empty()) << "no blast follows";
        Platform::Engine::Get().Destroy(probe->gameObject());
        // Two of the three cases leave the grenade standing. It has to go before the next round,
        // which places a new one at the same spot.
        if (GameObject* left = alive.Get()) Platform::Engine::Get().Destroy(left);
        Step(1);
    }
}

// The fuse belongs to the first Active. A second call at 0.6 s must not restart it, or the blast
// would move from 1.2 s to 1.8 s and the check at 1.24 s would fail.
TEST_F(ExplosivesTest, AGrenadeBlastsOnce1Point2SecondsAfterItsFirstActive) {
    auto* grenade = Grenade();
    auto* probe = Probe({1, 40});
    Platform::Ref<GameObject> alive(grenade->gameObject());
    grenade->Active();
    Step(30);  // 0.6 s
    grenade->Active();
    Step(28);  // 1.16 s
    EXPECT_FALSE(Gone(alive.Get()));
    Step(4);
    EXPECT_TRUE(Gone(alive.Get()));
    EXPECT_EQ(probe->hits.size(), 1u);
    // Two blasts asked in one step: one blast.
    auto* second = Grenade({10, 40});
    auto* nearSecond = Probe({11, 40});
    // Both calls come before any step, so the grenade has had no time to be cleaned up in between
    // and has to refuse the second one itself. The hit is read without a step as well, because the
    // damage is dealt inside the call.
    second->Explosion({10, 40});
    second->Explosion({10, 40});
    EXPECT_EQ(nearSecond->hits.size(), 1u);
}

// Switching on during a pause does two things: it marks the grenade as active and it stores the
// action for the resume. The resume must clear the stored action, and Deactive during the pause
// must clear it too, so that nothing is left to replay.
TEST_F(ExplosivesTest, AGrenadeSwitchedOnWhilePausedWaitsAndIsNotReplayedTwice) {
    auto* grenade = Grenade();
    Platform::Ref<GameObject> alive(grenade->gameObject());
    Pause();
    grenade->Active();
    EXPECT_TRUE(grenade->isActived) << "the fuse starts at once";
    EXPECT_TRUE(grenade->GetStateAction(ActionObjectType::Active));
    // 100 steps are 2 s, longer than the whole 1.2 s fuse, so a fuse that kept running would show
    // here.
    Step(100);
    EXPECT_FALSE(Gone(alive.Get())) << "the fuse waits while paused";
    Resume();
    EXPECT_FALSE(grenade->GetStateAction(ActionObjectType::Active));
    // The full fuse is still ahead after the resume: 62 steps are 1.24 s.
    Step(62);
    EXPECT_TRUE(Gone(alive.Get()));

    auto* other = Grenade({10, 40});
    Pause();
    other->Active();
    other->Deactive();
    EXPECT_FALSE(other->GetStateAction(ActionObjectType::Active));
    Resume();
    EXPECT_FALSE(other->GetStateAction(ActionObjectType::Active));
}

// Undo arrives at 0.4 s, and the wait then runs to 1.6 s, past the moment the fuse would have
// ended. Neither a hit nor a new effect may appear, so a pending fuse must not outlive its
// grenade.
TEST_F(ExplosivesTest, AGrenadeUndoneMidFuseNeverGoesOff) {
    auto* grenade = Grenade();
    Platform::Ref<GameObject> g(grenade->gameObject());
    grenade->Active();
    Step(20);
    int effects = CountLive("GrenadeExplosion");
    auto* probe = Probe({1, 40});
    field().Undo();
    Step(60);
    EXPECT_TRUE(Gone(g.Get()));
    EXPECT_TRUE(probe->hits.empty());
    EXPECT_EQ(CountLive("GrenadeExplosion"), effects);
}

TEST_F(ExplosivesTest, ALandMineSinksItsButtonAndBlastsAFifthOfASecondLater) {
    SetParas(ObjectID::LandMine, "3", "1000", "100");
    auto* mine = Make<LandMineController>(ObjectID::LandMine);
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(mine->buttonActive && mine->colliderButton);
    mine->mRigidbody2D->SetGravityScale(0);
    mine->Active();
    EXPECT_FLOAT_EQ(mine->buttonActive->localPosition().y, 0.0056f);
    Platform::Ref<GameObject> alive(mine->gameObject());
    Step(9);
    EXPECT_FALSE(Gone(alive.Get()));
    Step(2);
    EXPECT_TRUE(Gone(alive.Get()));
}

TEST_F(ExplosivesTest, ATimeBombBlinksWhiteAndRedThrough35TicksThenBlasts) {
    auto* bomb = Placed<TimeBombController>(ObjectID::TimeBomb);
    ASSERT_NE(bomb, nullptr);
    Platform::SpriteRenderer* led = bomb->spriteLedWarning.Get();
    ASSERT_NE(led, nullptr);
    EXPECT_FALSE(led->gameObject()->activeSelf()) << "hidden when placed";
    bomb->Active();
    EXPECT_TRUE(led->gameObject()->activeSelf());
    Platform::Ref<GameObject> alive(bomb->gameObject());
    std::vector<int> reds;
    int seen = 0;
    // Steps of 0.01 s are fine enough to see the ticks one by one. The loop tests for the bomb's
    // end before it reads the counter or the lamp, since both belong to the bomb, and 600 rounds
    // cap the wait at 6 s.
    for (int i = 0; i < 600 && !Gone(alive.Get()); ++i) {
        if (bomb->ticks != seen) {
            seen = bomb->ticks;
            // White and red differ in the green channel, so zero green means red. The counter has
            // already moved on when it is read, hence the minus one: the ticks are numbered from
            // 0, and the odd ones from 1 to 33 make 17.
            if (led->color.g == 0) reds.push_back(seen - 1);
        }
        Step(1, 0.01f);
    }
    EXPECT_EQ(seen, TimeBombController::kTicks);
    EXPECT_TRUE(Gone(alive.Get()));
    ASSERT_EQ(reds.size(), 17u) << "odd ticks are red";
    EXPECT_EQ(reds.front(), 1);
    EXPECT_EQ(reds.back(), 33);
}

// The fire object stays hidden until Active lights it. The fuse is bracketed by 148 steps, 2.96 s,
// and 152 steps, 3.04 s.
TEST_F(ExplosivesTest, APetrolBombLitGoesOffThreeSecondsLaterWithItsWickOut) {
    auto* bomb = Placed<PetrolBombController>(ObjectID::PetrolBomb);
    ASSERT_TRUE(bomb && bomb->fireParticle);
    EXPECT_FALSE(bomb->fireParticle->activeSelf());
    bomb->Active();
    EXPECT_TRUE(bomb->fireParticle->activeSelf());
    Platform::Ref<GameObject> alive(bomb->gameObject());
    Step(148);
    EXPECT_FALSE(Gone(alive.Get()));
    Step(4);
    EXPECT_TRUE(Gone(alive.Get()));
}

// A second Active puts out the lamps and restarts the fuse, unlike the grenade, which keeps its
// first one. The two neighbours differ only in side and material: both burn, and the metal one
// also leaves an electric remnant.
TEST_F(ExplosivesTest, AnEBombLightsUpInTurnRestartsOnActiveAndBurnsByMaterial) {
    auto* bomb = Placed<EBombController>(ObjectID::EBomb);
    ASSERT_NE(bomb, nullptr);
    ASSERT_EQ(bomb->lights.size(), 4u);
    auto lit = [&] {
        int n = 0;
        for (auto& l : bomb->lights) n += l->activeSelf();
        return n;
    };
    GameObject* g = GameObject::Create("metal");
    g->SetLayer(Platform::Layers::NameToLayer("Weapon"));
    g->transform()->SetPosition({1, 40, 0});
    g->AddComponent<Platform::Rigidbody2D>()->SetGravityScale(0);
    g->AddComponent<Platform::BoxCollider2D>()->SetSize({0.2f, 0.2f});
    auto* metal = g->AddComponent<MaterialProbe>();
    metal->material = MaterialType::Metal;
    GameObject* p = GameObject::Create("plastic");
    p->SetLayer(g->layer());
    p->transform()->SetPosition({-1, 40, 0});
    p->AddComponent<Platform::Rigidbody2D>()->SetGravityScale(0);
    p->AddComponent<Platform::BoxCollider2D>()->SetSize({0.2f, 0.2f});
    auto* plastic = p->AddComponent<MaterialProbe>();

    Platform::Ref<GameObject> alive(bomb->gameObject());
    bomb->Active();
    Step(40);  // 0.8 s
    EXPECT_EQ(lit(), 2);
    bomb->Active();
    EXPECT_EQ(lit(), 0) << "a new Active starts again";
    Step(5);
    EXPECT_EQ(lit(), 1);
    int remnants = CountLive("ElectricRemnant");
    // With the 5 steps before it this makes 2.9 s since the second Active but 3.7 s since the
    // first, so a first fuse left running would already have removed the bomb.
    Step(140);
    EXPECT_FALSE(Gone(alive.Get())) << "3 s from the second Active";
    EXPECT_EQ(lit(), 4);
    Step(10);
    EXPECT_TRUE(Gone(alive.Get()));
    EXPECT_EQ(metal->burns, 1);
    EXPECT_EQ(plastic->burns, 1);
    EXPECT_EQ(CountLive("ElectricRemnant") - remnants, 1) << "only the metal one";
}

// The ball works at once, within Active, and is then spent. The smoke grenade instead runs on a
// timer of its own and stays in the world afterwards.
TEST_F(ExplosivesTest, AChristmasBallFreezesThePartsInItsRangeAndASmokeGrenadeSmokesOnce) {
    auto* ball = Placed<ChristmasBallController>(ObjectID::ChristmasBall);
    auto* near = Probe({1, 40});
    auto* far = Probe({10, 40});
    ball->Active();
    EXPECT_EQ(near->freezes, 1);
    EXPECT_EQ(far->freezes, 0);
    EXPECT_TRUE(ball->spent());

    SetParas(ObjectID::SmokeGrenade, "1", "", "");
    auto* smoke = Placed<SmokeGrenadeController>(ObjectID::SmokeGrenade, {20, 40});
    ASSERT_TRUE(smoke && smoke->particleSmoke);
    Platform::ParticleSystem* ps = smoke->particleSmoke.Get();
    EXPECT_FALSE(ps->isEmitting());
    smoke->Active();
    EXPECT_TRUE(ps->isEmitting());
    // Deactive does not cut the smoke short. The wait turns timeActive into steps at 50 a second
    // and adds 5 steps of margin.
    smoke->Deactive();
    Step(static_cast<int>(smoke->timeActive * 50) + 5);
    EXPECT_FALSE(ps->isEmitting()) << "it stops after its time";
    smoke->Active();
    EXPECT_FALSE(ps->isEmitting()) << "once in its life";
    EXPECT_FALSE(smoke->spent()) << "it never blasts";
}

// The number of sheep is drawn from the first two parameters with the upper one left out, so 3 and
// 6 give 3 to 5. Several rounds are run because the number varies.
TEST_F(ExplosivesTest, ASheepBombBurstsIntoSheepAndLeavesTheRegistry) {
    SetParas(ObjectID::SheepBomb, "3", "6", "4");
    for (int round = 0; round < 5; ++round) {
        // Spawned from the pool and registered, as the wool sheep does.
        GameObject* g =
            VexaFramework::SimplePool::Spawn(game().prefabMgr->GetPrefab(ObjectID::SheepBomb), {10.0f * round, 40, 0});
        ASSERT_NE(g, nullptr);
        // Registering without an id puts the bomb into the same count as the sheep, which the sum
        // below has to allow for.
        field().AddObjectToList(g, std::nullopt);
        auto* bomb = g->GetComponent<SheepBombController>();
        ASSERT_NE(bomb, nullptr);
        int before = RegisteredWithoutId();
        bomb->Explosion();
        bomb->Explosion();                               // once per life
        // With 1 entry before and 4 after, 4 - 1 + 1 gives 4 sheep, as the bomb's own entry has
        // left. A second burst would bring the total to at least 6 and break the upper limit.
        int sheep = RegisteredWithoutId() - before + 1;  // the bomb's own entry went
        EXPECT_GE(sheep, 3);
        EXPECT_LE(sheep, 5);
        EXPECT_EQ(field().FindEntry(g), nullptr);
        EXPECT_FALSE(g->activeSelf()) << "back in its pool";
    }
    // Equal limits leave no range to draw from and must give exactly that number.
    SetParas(ObjectID::SheepBomb, "4", "4", "4");
    auto* same = Make<SheepBombController>(ObjectID::SheepBomb, {80, 40});
    EXPECT_EQ(same->CountSheep(), 4);
}

// The missile's thrust nearly cancels gravity: 8.78 - 9.81 leaves about -1.03, so after 25 steps,
// 0.5 s, the speed is near -0.5. The firework has no exact moment, so the test only asks that it
// bursts between 1.08 s and 1.64 s.
TEST_F(ExplosivesTest, ATomahawkClimbsOnItsThrustAndAFireworkBurstsWithinOneAndAHalfSeconds) {
    auto* missile = Make<TomahawkController>(ObjectID::Tomahawk, {0, 40});
    ASSERT_TRUE(missile && missile->goTail);
    EXPECT_FALSE(missile->goTail->activeSelf());
    missile->Active();
    EXPECT_TRUE(missile->goTail->activeSelf());
    Step(25);
    // Thrust of 8.78 per kilogram along its up axis, against gravity's 9.81.
    EXPECT_GT(missile->mRigidbody2D->velocity().y, -1.5f) << "free fall would be near -4.9";

    auto* rocket = Make<FireworkController>(ObjectID::Firework, {20, 40});
    ASSERT_NE(rocket, nullptr);
    Platform::Ref<GameObject> alive(rocket->gameObject());
    rocket->Active();
    Step(54);  // 1.08 s
    EXPECT_FALSE(Gone(alive.Get()));
    Step(28);  // 1.64 s
    EXPECT_TRUE(Gone(alive.Get()));
}

// The powers go off on being spawned, with no Active call. They find the target through the body a
// collider is attached to, so the child collider that a grenade skips is hit here and its parent's
// body is pushed away.
TEST_F(ExplosivesTest, TheBlastPowerReachesChildCollidersAndLightningAlsoBurns) {
    SetParas(ObjectID::Blast, "3", "1000", "100");
    SetParas(ObjectID::Lightning, "3", "1000", "100");
    auto& rows = game().gameDataMgr->dictDataWeapons;
    float blastDamage = rows.at(ObjectID::Blast).damage;
    auto* half = Probe({1.5f, 40});
    auto* child = Probe({-1, 40}, 0.1f, true);
    GameObject* blast = VexaFramework::SimplePool::Spawn(game().prefabMgr->GetPrefab(ObjectID::Blast), {0, 40, 0});
    ASSERT_NE(blast, nullptr);
    ASSERT_NE(blast->GetComponent<BlastItemController>(), nullptr);
    Step(1);
    ASSERT_EQ(half->hits.size(), 1u);
    EXPECT_NEAR(half->hits[0], blastDamage / 2, 1e-3f);
    EXPECT_EQ(child->hits.size(), 1u) << "the power looks at the attached body";
    EXPECT_LT(Body(child)->velocity().x, 0);
    EXPECT_EQ(half->burns, 0);

    auto* burnt = Probe({20.5f, 40});
    GameObject* bolt = VexaFramework::SimplePool::Spawn(game().prefabMgr->GetPrefab(ObjectID::Lightning), {20, 40, 0});
    ASSERT_NE(bolt, nullptr);
    // Burn and hit are read straight after the spawn, because lightning strikes within it and not
    // in a later step.
    EXPECT_EQ(burnt->burns, 1);
    EXPECT_EQ(burnt->hits.size(), 1u);
}

// The pull is applied by a loop that runs with the frames, so this case advances with Frames. Both
// moving probes have the same mass, which makes the ratio of their speeds the ratio of the forces.
TEST_F(ExplosivesTest, ThePullIsStrongestNearTheCentreAndNothingAtIt) {
    SetParas(ObjectID::Pull, "4", "300", "");
    auto* centre = Probe({0, 40});
    auto* nearly = Probe({-0.5f, 40});
    auto* rim = Probe({3.99f, 40});
    GameObject* pull = VexaFramework::SimplePool::Spawn(game().prefabMgr->GetPrefab(ObjectID::Pull), {0, 40, 0});
    ASSERT_NE(pull, nullptr);
    Frames(2);  // the loop's forces act in the next physics step
    float vNear = Body(nearly)->velocity().x;
    float vRim = -Body(rim)->velocity().x;
    EXPECT_GT(vNear, 0);
    // forceAttract at the centre falling linearly to two thirds at the rim.
    auto share = [](float d) { return 1 - (d / 4) / 3; };
    // For a radius of 4 the shares are about 0.667 at 3.99 and 0.958 at 0.5, a ratio near 0.70.
    EXPECT_NEAR(vRim / vNear, share(3.99f) / share(0.5f), 0.01f);
    EXPECT_NEAR(Body(centre)->velocity().Magnitude(), 0, 1e-5f);
    VexaFramework::SimplePool::Despawn(pull);
    // One more frame lets a force that was already applied take effect before the speed is
    // recorded. With no gravity on the probe, the speed must then stay as it is.
    Frames(1);
    Vector2 before = Body(rim)->velocity();
    Frames(2);
    EXPECT_NEAR(Body(rim)->velocity().x, before.x, 1e-4f) << "the loop ends with the power";
}

// The handler is called by hand first, so the count is exact: the same part entering twice is
// poisoned twice, while a collider without a body part and a null one are passed over.
TEST_F(ExplosivesTest, AGasPuffPoisonsEachEnteringPartAndIgnoresOthers) {
    GameObject* puff = GameObject::Create("puff");
    auto* gas = puff->AddComponent<GasSmokeController>();
    auto* part = Probe({5, 40});
    GameObject* plain = GameObject::Create("plain");
    auto* plainCollider = plain->AddComponent<Platform::BoxCollider2D>();
    gas->OnTriggerEnter2D(part->gameObject()->GetComponent<Platform::Collider2D>());
    gas->OnTriggerEnter2D(part->gameObject()->GetComponent<Platform::Collider2D>());
    gas->OnTriggerEnter2D(plainCollider);
    gas->OnTriggerEnter2D(nullptr);
    EXPECT_EQ(part->gas, 2);

    // The cloud's puffs reach a part standing in it.
    auto* inCloud = Probe({30, 40}, 0.3f);
    GameObject* cloud = Platform::Instantiator::Instantiate("Effects/GasCloud", {30, 40, 0}, 0);
    ASSERT_NE(cloud, nullptr);
    auto* emitter = cloud->GetComponent<VexaFramework::MySpawnParticle>();
    ASSERT_NE(emitter, nullptr);
    // The emitted puffs are left to find the part through real physics for 1 s. How many touch it
    // is not fixed, so at least one is enough.
    emitter->Play(0.1f);
    Step(50);
    EXPECT_GT(CountLive("GasPuff"), 0);
    EXPECT_GE(inCloud->gas, 1);
}

}  // namespace
