/*
 * Lets bombs that climb, stick, walk or fly run through stepped physics until they go off, and
 * judges the outcome by the hits on probes, the entries in the field and the effects left alive. A
 * test places a bomb, sets it off by activating, touching or hurting it, and steps for a known
 * time. A weak reference taken beforehand tells when the bomb is gone, because its plain pointer
 * must not be followed afterwards. One step is 0.02 s, so the step counts are chosen to fall just
 * before or just after a timer: 26 steps are 0.52 s, a little over half a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "tests/support/FakeBodyPart.h"
#include "tests/world/ExplosivesFixture.h"
#include "world/ClusterBombController.h"
#include "world/DroneBombController.h"
#include "world/MiniClusterBomb.h"
#include "world/PizzaCutBombController.h"
#include "world/RobotBombController.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Vector2;
using Platform::Vector3;
using Testing::BlastProbe;

namespace {

class MovingExplosivesTest : public Testing::ExplosivesFixture {
protected:
    std::vector<MiniClusterBomb*> Minis() {
        std::vector<MiniClusterBomb*> out;
        // Searches the field's own register, so a mini that was created but not registered would
        // be missed. Entries without an object are skipped before their component is asked for.
        for (const auto& e : field().allObjects)
            if (e.id == VexaFramework::PrefabKey(ObjectID::MiniClusterBomb) && e.object)
                if (auto* m = e.object->GetComponent<MiniClusterBomb>()) out.push_back(m);
        return out;
    }
    /// A weightless body part of a human on its own human layer.
    Platform::Rigidbody2D* Part(Vector2 at, Platform::GameObject* human) {
        GameObject* g = GameObject::Create("part");
        g->SetLayer(Platform::Layers::NameToLayer("Human3"));
        g->transform()->SetPosition({at.x, at.y, 0});
        auto* body = g->AddComponent<Platform::Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetMass(5);
        g->AddComponent<Platform::BoxCollider2D>()->SetSize({0.2f, 0.2f});
        // The link to the human is this pointer alone; the part is not made a child of the human.
        // A test that needs the hierarchy sets the parent itself.
        g->AddComponent<Testing::FakeBodyPart>()->root = human;
        return body;
    }
};

TEST_F(MovingExplosivesTest, AClusterBombClimbsFourToFiveAndBurstsIntoPiecesAndMinisAtRest) {
    auto* bomb = Make<ClusterBombController>(ObjectID::ClusterBomb, {0, 30});
    ASSERT_TRUE(bomb && bomb->goTail && bomb->headCollider && bomb->trContainPartBreak && bomb->pointExplosion);
    bomb->transform()->SetLocalRotationZ(20);  // it levels itself on the way up
    // Turns null once the bomb is destroyed, which lets the loop below stop before it touches
    // `bomb` again.
    Platform::Ref<GameObject> alive(bomb->gameObject());
    float startY = bomb->mRigidbody2D->position().y;
    bomb->Active();
    EXPECT_TRUE(bomb->goTail->activeSelf());
    EXPECT_GE(bomb->targetHeightExplosion, startY + 4);
    EXPECT_LE(bomb->targetHeightExplosion, startY + 5);
    float lastY = startY, lastAngle = 20;
    Vector2 burstAt;
    // The samples are taken before each frame, so the last ones describe the bomb just before it
    // burst, when it can still be read. The limit of 600 frames keeps a bomb that fails to climb
    // from hanging the test.
    for (int i = 0; i < 600 && !Gone(alive.Get()); ++i) {
        lastY = bomb->mRigidbody2D->position().y;
        lastAngle = bomb->mRigidbody2D->rotation();
        burstAt = bomb->Position();
        Frames(1);
    }
    ASSERT_TRUE(Gone(alive.Get())) << "it never reached its height";
    // The last sample precedes the burst by a frame, so it may lie short of the least climb of 4;
    // the upper bound allows a little overshoot past 5.
    EXPECT_GT(lastY, startY + 3.5f);
    EXPECT_LE(lastY, startY + 5.1f);
    EXPECT_LT(std::fabs(lastAngle), 5) << "levelled";
    EXPECT_EQ(Registered(PrefabName::ClusterBombPart1), 1);
    EXPECT_EQ(Registered(PrefabName::ClusterBombPart2), 1);
    EXPECT_EQ(Registered(PrefabName::ClusterBombPart3), 1);
    auto minis = Minis();
    ASSERT_EQ(minis.size(), 20u);
    for (MiniClusterBomb* m : minis) {
        // A wide bound, because the bomb moves on for part of a frame after its last sampled
        // position.
        EXPECT_LT(Vector2::Distance(m->Position(), burstAt), 1.0f);
        EXPECT_TRUE(m->immortal);
    }
}

TEST_F(MovingExplosivesTest, TheBurstThrowsThePiecesOutwardsAndLeavesTheMinisStill) {
    auto* bomb = Placed<ClusterBombController>(ObjectID::ClusterBomb, {0, 40});
    ASSERT_NE(bomb, nullptr);
    // Copied before the blast, since the point belongs to the bomb and goes with it.
    Vector2 centre = {bomb->pointExplosion->position().x, bomb->pointExplosion->position().y};
    auto* probe = Probe({1, 40});
    bomb->Explosion(bomb->Position());
    // A second call must add nothing: the probe keeps one hit and there are 20 minis, not 40.
    bomb->Explosion(bomb->Position());  // once
    EXPECT_EQ(probe->hits.size(), 1u);
    auto minis = Minis();
    ASSERT_EQ(minis.size(), 20u);
    for (MiniClusterBomb* m : minis) {
        EXPECT_LE(Vector2::Distance(m->Position(), centre), 0.3f + 1e-4f) << "0.3 at scale 1";
        // No step has run since the burst, so gravity has given them no speed. Minis created
        // before the blast would have been pushed by it.
        EXPECT_EQ(m->mRigidbody2D->velocity().Magnitude(), 0) << "created at rest, after the blast";
        EXPECT_FLOAT_EQ(m->transform()->rotationZ(), 0);
    }
    int outward = 0;
    for (const auto& e : field().allObjects) {
        if (!(e.id == VexaFramework::PrefabKey(PrefabName::ClusterBombPart1) ||
              e.id == VexaFramework::PrefabKey(PrefabName::ClusterBombPart2) ||
              e.id == VexaFramework::PrefabKey(PrefabName::ClusterBombPart3)))
            continue;
        auto* body = e.object->GetComponent<Platform::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        Vector2 away = body->position() - centre;
        // A positive dot product means that the piece moves away from the centre, whatever its
        // sideways speed: an offset of (1, 0) with a velocity of (3, -2) gives 3.
        if (Vector2::Dot(body->velocity(), away) > 0) ++outward;
    }
    EXPECT_EQ(outward, 3);
}

TEST_F(MovingExplosivesTest, AMiniIsHarmlessInItsFirstSecondThenGoesOffOnItsNose) {
    SetParas(ObjectID::MiniClusterBomb, "1", "100", "10");
    Ground({0, 0}, 38);
    Ground({10, 0}, 38);
    // One dropped at once lands within its first second; the other lands after it.
    auto* early = Make<MiniClusterBomb>(ObjectID::MiniClusterBomb, {0, 38.6f});
    ASSERT_TRUE(early && early->headCollider);
    Platform::Ref<GameObject> earlyAlive(early->gameObject());
    Step(40);  // 0.8 s: landed and resting on its nose
    EXPECT_FALSE(Gone(earlyAlive.Get())) << "immortal";
    // Together with the 40 steps before, this makes 1.1 s, just past the first second.
    Step(15);
    EXPECT_FALSE(early->immortal);
    // Going off takes a collision that begins after the first second. This one began earlier and
    // merely continues, so the end of immortality does not set the bomb off.
    EXPECT_FALSE(Gone(earlyAlive.Get())) << "resting is no new contact";

    auto* late = Make<MiniClusterBomb>(ObjectID::MiniClusterBomb, {10, 38.6f});
    // Without gravity it hangs above the ground for 1.1 s, so that its first contact falls after
    // the immortal second.
    late->mRigidbody2D->SetGravityScale(0);
    Platform::Ref<GameObject> lateAlive(late->gameObject());
    Step(55);
    EXPECT_FALSE(late->immortal);
    late->mRigidbody2D->SetGravityScale(1);
    // A body at rest may have gone to sleep, and a sleeping body does not start to fall when its
    // gravity is restored.
    late->mRigidbody2D->WakeUp();
    Step(30);
    EXPECT_TRUE(Gone(lateAlive.Get())) << "its nose hit the ground after its first second";

    // Cleared in its first second: its timer finds nothing later.
    auto* cleared = Make<MiniClusterBomb>(ObjectID::MiniClusterBomb, {20, 40});
    Platform::Engine::Get().Destroy(cleared->gameObject());
    // Nothing is expected here by value: the test passes if 1.2 s go by without the timer failing
    // on the destroyed bomb.
    Step(60);
}

TEST_F(MovingExplosivesTest, APizzaCutBombSticksToThePartItTouchesBlinksThenCutsAndIsGone) {
    auto* bomb = Placed<PizzaCutBombController>(ObjectID::PizzaCutBomb, {0, 40});
    ASSERT_TRUE(bomb && bomb->trContainLasers && bomb->goLightActive);
    EXPECT_FALSE(bomb->trContainLasers->gameObject()->activeSelf());
    GameObject* human = GameObject::Create("human");
    // The leg is within reach of the search; the arm comes between once it follows the leg.
    auto* leg = Part({0.95f, 40}, human);
    Step(26);  // the first search, at 0.5 s
    ASSERT_EQ(bomb->rigiTarget.Get(), leg);
    // Added once the leg is the target, so the search cannot choose the arm. It lies at 0.45,
    // between the bomb at 0 and the leg at 0.95, and is therefore touched first.
    auto* arm = Part({0.45f, 40}, human);
    // Stops at the step in which the joint appears, so the blinking time below is counted from the
    // contact.
    for (int i = 0; i < 50 && !bomb->fixedJointConnectHuman; ++i) Step(1);
    ASSERT_TRUE(bomb->fixedJointConnectHuman) << "it never touched";
    // The joint takes the part that was touched, not the one that was chased. The contact also
    // ends the chase and switches the bomb on.
    EXPECT_EQ(bomb->fixedJointConnectHuman->connectedBody(), arm);
    EXPECT_FALSE(bomb->rigiTarget);
    EXPECT_TRUE(bomb->GetStateAction(ActionObjectType::Active));

    Platform::Ref<GameObject> alive(bomb->gameObject());
    // The blinks last 1.2 s, or 60 steps. After 58 the beams must still be hidden; the 4 further
    // steps below carry the time to 1.24 s, past the cut.
    Step(58);  // six blinks of 0.2 s
    EXPECT_FALSE(bomb->trContainLasers->gameObject()->activeSelf());
    // A probe on the first beam's line, within its length, and one beside it.
    Platform::Transform* beam = bomb->trContainLasers->GetChild(0);
    // The beam is read this late because the bomb may have moved while hanging on the arm.
    Vector3 from = beam->position();
    // Goes four fifths of the beam's length along its own direction: a length scale of 5 puts the
    // probe 4 from the start.
    Vector2 onBeam = Vector2{from.x, from.y} + beam->right() * (beam->localScale().x * 0.8f);
    auto* cut = Probe(onBeam);
    // The beams are expected to hurt as a bullet does, not as an explosion.
    cut->expected = SourceTakeDamage::Bullet;
    auto* spared = Probe({onBeam.x, onBeam.y + 3});
    Step(4);
    ASSERT_EQ(cut->hits.size(), 1u);
    EXPECT_FLOAT_EQ(cut->hits[0], bomb->damage);
    EXPECT_TRUE(spared->hits.empty());
    EXPECT_EQ(bomb->mRigidbody2D->bodyType(), Platform::RigidbodyType2D::Static);
    EXPECT_TRUE(bomb->trContainLasers->gameObject()->activeSelf());
    // These 1.2 s outlast the flash, after which the bomb removes itself.
    Step(60);  // the beams' 1.1 s flash
    EXPECT_TRUE(Gone(alive.Get()));
    EXPECT_EQ(field().FindEntry(alive.Get()), nullptr);
}

TEST_F(MovingExplosivesTest, APizzaCutBombUndoneWhileBlinkingNeverCuts) {
    // Two blinking bombs, each with a probe on its first beam; the later one is undone.
    std::vector<BlastProbe*> probes;
    // The bomb at 0 is the control: its probe must be hit, which shows that the untouched probe at
    // 20 was spared by the undo and not by a bad position.
    for (float x : {0.0f, 20.0f}) {
        auto* bomb = Placed<PizzaCutBombController>(ObjectID::PizzaCutBomb, {x, 40});
        ASSERT_NE(bomb, nullptr);
        Platform::Transform* beam = bomb->trContainLasers->GetChild(0);
        probes.push_back(Probe(Vector2{beam->position().x, beam->position().y} + beam->right()));
        probes.back()->expected = SourceTakeDamage::Bullet;
        bomb->Active();
        // A second activation must not start a second round of blinks; the one hit on the first
        // probe checks it.
        bomb->Active();  // blinks once
    }
    // At 0.4 s both bombs are still in their 1.2 s of blinking.
    Step(20);
    // Takes back the latest placement, here the bomb at 20. The 2.4 s that follow are ample for a
    // timer left running to show itself.
    field().Undo();
    Step(120);
    EXPECT_EQ(probes[0]->hits.size(), 1u);
    EXPECT_TRUE(probes[1]->hits.empty());
}

TEST_F(MovingExplosivesTest, ARobotBombLosesHealthToEveryHurtAndBlastsWhenItRunsOut) {
    // With 100 health, one blow of 60 leaves 40 and the robot lives, while two come to 120 and it
    // blasts. The pair 99 and 1 lands on exactly 0, which already counts as run out, and shows
    // that the sources share one health.
    struct Case {
        const char* name;
        std::vector<std::pair<SourceTakeDamage, float>> hurts;
        bool blasts;
    } cases[] = {
        {"one blast of 60", {{SourceTakeDamage::Explosion, 60}}, false},
        {"two blasts of 60", {{SourceTakeDamage::Explosion, 60}, {SourceTakeDamage::Explosion, 60}}, true},
        {"a bullet and a hole's pull", {{SourceTakeDamage::Bullet, 99}, {SourceTakeDamage::Trigger, 1}}, true},
        {"swallowed by a hole", {{SourceTakeDamage::Explosion, 500000}}, true},
    };
    float x = 0;
    for (const Case& c : cases) {
        // The data is written before the robot is placed, so that it starts out with these values.
        SetParas(ObjectID::RobotBomb, "3", "1000", "100");
        game().gameDataMgr->dictDataWeapons.at(ObjectID::RobotBomb).para5 = "100";
        auto* robot = Placed<RobotBombController>(ObjectID::RobotBomb, {x, 40});
        ASSERT_NE(robot, nullptr);
        EXPECT_FLOAT_EQ(robot->Health(), 100) << c.name;
        robot->Active();
        auto* probe = Probe({x + 1, 40});
        // Effects of earlier rounds may still be alive, so the difference is checked.
        int effects = CountLive("RobotBombExplosion");
        Platform::Ref<GameObject> alive(robot->gameObject());
        for (auto [source, amount] : c.hurts) robot->TakeDamage(amount, {x, 40}, source);
        Step(1);
        EXPECT_EQ(Gone(alive.Get()), c.blasts) << c.name;
        EXPECT_EQ(probe->hits.size(), c.blasts ? 1u : 0u) << c.name << ": the full blast";
        EXPECT_EQ(CountLive("RobotBombExplosion") - effects, c.blasts ? 1 : 0) << c.name << ": one effect";
        if (!c.blasts) EXPECT_TRUE(robot->GetStateAction(ActionObjectType::Active)) << "it keeps walking";
        // Keeps each round clear of the one before, whose robot may have survived.
        x += 20;
    }
}

TEST_F(MovingExplosivesTest, ARobotBombWalksItsFacingTurnsToItsTargetAndFollowsAFlipOnlyWhileWalking) {
    auto* robot = Placed<RobotBombController>(ObjectID::RobotBomb, {0, 40});
    ASSERT_TRUE(robot && robot->constanceForceMove && robot->mAnimator && robot->ledAnimator);
    float push = robot->forceMove;
    ASSERT_GT(push, 0);
    auto force = [&] { return robot->constanceForceMove->force.x; };
    robot->Flip();
    EXPECT_EQ(force(), 0) << "flipping an idle robot sets no push";
    // Flipped back, so the robot faces right when it starts and the first push is positive.
    robot->Flip();
    robot->Active();
    EXPECT_FLOAT_EQ(force(), push);
    EXPECT_TRUE(robot->mAnimator->IsInState("Walk"));
    EXPECT_TRUE(robot->ledAnimator->IsInState("Active"));
    robot->Flip();
    EXPECT_FLOAT_EQ(force(), -push);
    robot->Pin(true);
    EXPECT_FALSE(robot->mAnimator->enabled());
    robot->Pin(false);
    EXPECT_TRUE(robot->ledAnimator->enabled());

    // A resume keeps it walking: it still follows a flip afterwards.
    Pause();
    Resume();
    EXPECT_TRUE(robot->GetStateAction(ActionObjectType::Active));
    // It faced left since the flip before the pin, so this one turns the push positive again.
    robot->Flip();
    EXPECT_FLOAT_EQ(force(), push);

    // A living thing to its left within 9: at the next look it faces and walks that way.
    PlaceHuman({-6, 40});
    // The human stands 6 to the left of a robot that walks right, so a negative push can come only
    // from the look turning it round.
    Step(26);
    EXPECT_FLOAT_EQ(force(), -push);
    // Facing is held in the sign of the x scale, which has to agree with the push.
    EXPECT_LT(robot->transform()->localScale().x, 0);
    ASSERT_TRUE(robot->trTarget);

    robot->Deactive();
    EXPECT_EQ(force(), 0);
    EXPECT_TRUE(robot->mAnimator->IsInState("Idle"));
    EXPECT_FALSE(robot->ledAnimator->transform()->GetChild(0)->gameObject()->activeSelf());
    Vector3 scale = robot->transform()->localScale();
    // These 0.6 s are longer than the 0.52 s within which a look came above.
    Step(30);
    EXPECT_EQ(robot->transform()->localScale().x, scale.x) << "no more looks";
}

TEST_F(MovingExplosivesTest, ARobotBombGoesOffOnTouchingABodyPartOfItsTarget) {
    auto* robot = Placed<RobotBombController>(ObjectID::RobotBomb, {0, 40});
    ASSERT_NE(robot, nullptr);
    auto* human = PlaceHuman({-1.5f, 40});
    Platform::Rigidbody2D* part = Part({-1.5f, 40}, human->gameObject());
    // Keeps the world position while making the part a child of the human, so the touched part
    // lies under the very transform the robot is after.
    part->transform()->SetParent(human->transform(), true);
    Platform::Ref<GameObject> alive(robot->gameObject());
    robot->Active();
    // Switching on looks for a target at once; no step is run before this check.
    ASSERT_EQ(robot->trTarget.Get(), human->transform());
    for (int i = 0; i < 150 && !Gone(alive.Get()); ++i) Step(1);
    EXPECT_TRUE(Gone(alive.Get()));
}

TEST_F(MovingExplosivesTest, ADroneHoversOrChasesWithItsGravityClampedAndKeepsRunningAcrossAResume) {
    // Gravity outside 0.3 to 1 is clamped, so 0 acts as 0.3 and 2 as 1. With a target that gives a
    // velocity of (0.24, 0.183) for 0 and (0.8, 0.61) for 2.
    struct Case {
        float gravity;
        bool target;
    } cases[] = {{0, true}, {0, false}, {1, false}, {2, true}};
    float x = 0;
    for (const Case& c : cases) {
        auto* drone = Make<DroneBombController>(ObjectID::DroneBomb, {x, 40});
        ASSERT_TRUE(drone && drone->wingLeft && drone->wingRight);
        EXPECT_FALSE(drone->wingLeft->enabled());
        // Has to come before Active, which already takes the first balance step with this value.
        drone->mRigidbody2D->SetGravityScale(c.gravity);
        GameObject* far = GameObject::Create("far");
        // Level with the drone, so the pull towards it is purely sideways and the upward part can
        // be checked by itself.
        far->transform()->SetPosition({x + 20, 40, 0});
        if (c.target) drone->trTarget = far->transform();
        drone->Active();  // its first balance step comes at once
        float g = std::clamp(c.gravity, 0.3f, 1.0f);
        Vector2 v = drone->mRigidbody2D->velocity();
        if (c.target) {
            // Aimed at 8 towards the target plus 6.1 up, scaled, a tenth of the way from rest.
            EXPECT_NEAR(v.x, 8 * g * 0.1f, 1e-4f) << c.gravity;
            EXPECT_NEAR(v.y, 6.1f * g * 0.1f, 1e-4f) << c.gravity;
        } else {
            // No ground below: the hover height stays 0, under it, so it rises at 6.15 to 6.4.
            EXPECT_EQ(v.x, 0);
            // For a clamped gravity of 0.3 this allows 0.1845 to 0.192, and for 1 it allows 0.615
            // to 0.64.
            EXPECT_GE(v.y, 6.15f * g * 0.1f - 1e-4f) << c.gravity;
            EXPECT_LE(v.y, 6.4f * g * 0.1f + 1e-4f) << c.gravity;
        }
        EXPECT_TRUE(drone->wingLeft->enabled());
        x += 30;
    }

    // Over the ground it climbs to 1.8 to 2.3 above it, finds a living thing within 5 after 1.5 s,
    // and a resume leaves it running: its wings still follow a pin.
    Ground({200, 0}, 30);
    auto* drone = Make<DroneBombController>(ObjectID::DroneBomb, {200, 31});
    drone->Active();
    EXPECT_GE(drone->targetHeightFlying, 31.8f);
    EXPECT_LE(drone->targetHeightFlying, 32.3f);
    // The drone starts at 31, under the lowest hover height of 31.8, so it climbs: a tenth of 7.3
    // after the first step.
    EXPECT_NEAR(drone->mRigidbody2D->velocity().y, 0.73f, 1e-4f) << "7.3 when below its height";
    Pause();
    Resume();
    EXPECT_TRUE(drone->GetStateAction(ActionObjectType::Active));
    drone->Pin(true);
    EXPECT_FALSE(drone->wingRight->enabled());
    drone->Pin(false);
    EXPECT_TRUE(drone->wingRight->enabled());
    PlaceHuman({203, 31});
    // The 50 steps make 1 s, too early for the search; the 40 after them bring it to 1.8 s.
    Step(50);
    EXPECT_FALSE(drone->trTarget) << "not before 1.5 s";
    Step(40);
    EXPECT_TRUE(drone->trTarget);
    drone->Deactive();
    EXPECT_FALSE(drone->wingRight->enabled());
}

TEST_F(MovingExplosivesTest, DronesNearABlastGoOffOneAfterAnother) {
    SetParas(ObjectID::DroneBomb, "4", "100", "10");
    auto* first = Placed<DroneBombController>(ObjectID::DroneBomb, {0, 40});
    // At 1.5 from the first drone it lies within the 2 that passes the explosion on, whereas the
    // one at 3 is outside.
    auto* second = Placed<DroneBombController>(ObjectID::DroneBomb, {1.5f, 40});
    auto* beyond = Placed<DroneBombController>(ObjectID::DroneBomb, {-3, 40});  // in the blast, not within 2
    ASSERT_TRUE(first && second && beyond);
    Platform::Ref<GameObject> a(first->gameObject()), b(second->gameObject()), c(beyond->gameObject());
    // The three sources are treated differently: a trigger does nothing, a bullet acts inside the
    // call, and a nearby explosion starts a short delay.
    first->TakeDamage(1, first->Position(), SourceTakeDamage::Trigger);
    EXPECT_FALSE(Gone(a.Get())) << "a hole's pull is ignored";
    first->TakeDamage(1, first->Position(), SourceTakeDamage::Bullet);
    EXPECT_TRUE(Gone(a.Get())) << "a bullet sets it off at once";
    EXPECT_FALSE(Gone(b.Get()));
    // 0.52 s covers the longest delay, so the second drone must be gone by now.
    Step(26);
    EXPECT_TRUE(Gone(b.Get())) << "within half a second";
    EXPECT_FALSE(Gone(c.Get()));

    // One undone while it is about to go off never does.
    auto* third = Placed<DroneBombController>(ObjectID::DroneBomb, {20, 40});
    auto* probe = Probe({21, 40});
    // The blast point is 0.5 away, near enough to start the delay. The undo then removes the drone
    // before the delay can end, and 0.6 s of steps would expose a timer that still fired.
    third->TakeDamage(1, {20.5f, 40}, SourceTakeDamage::Explosion);
    field().Undo();
    Step(30);
    EXPECT_TRUE(probe->hits.empty());
}

}  // namespace
