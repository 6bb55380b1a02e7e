/*
 * Drives small physics scenes through the engine and checks moving surfaces, constant forces,
 * collision exits and debug drawing by the velocities and counts they leave behind. Each test sets
 * its scene up first, lets Step advance time, then reads the result. Time scale, debug flag and
 * debug sink are static state, so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/SurfaceEffector2D.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace Platform;

namespace {

class EffectorTest : public Testing::PhysicsFixture {};

TEST_F(EffectorTest, ConveyorCarriesWhatLiesOnItInTheSignOfItsSpeed) {
    for (float speed : {2.0f, -2.0f}) {
        SCOPED_TRACE(speed);
        // The old engine goes before its replacement is made, so the second speed starts from an
        // empty scene.
        engine.reset();
        engine = std::make_unique<Engine>();
        BoxCollider2D* belt = Ground();
        belt->gameObject()->AddComponent<SurfaceEffector2D>()->speed = speed;
        Rigidbody2D* box = Box({0, 0.5f});
        Step(100);
        EXPECT_NEAR(box->velocity().x, speed, 0.1f);
    }
}

TEST_F(EffectorTest, ConstantForceAppliesBeforeEveryStepAndStopsWhenDestroyed) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* rb = Box({0, 0});
    rb->SetMass(2);
    auto* cf = rb->gameObject()->AddComponent<ConstantForce2D>();
    cf->force = {4, 0};  // 2 m/s^2
    cf->torque = 0;
    Step(50);  // 1 s
    EXPECT_NEAR(rb->velocity().x, 2, 1e-3);
    engine->Destroy(cf);  // stops at once, before the end of the frame
    // Starting again from rest makes a leftover force visible: one more step would add 0.04 m/s.
    rb->SetVelocity({});
    Physics2D::SetGravity({0, 0});
    Step(5);
    EXPECT_NEAR(rb->velocity().x, 0, 1e-6);
}

class ExitCounter : public Behaviour {
public:
    int enters = 0, exits = 0;
    void OnCollisionEnter2D(Collision2D&) override { ++enters; }
    void OnCollisionExit2D(Collision2D&) override { ++exits; }
};

TEST_F(EffectorTest, ExitsReachReceiversWhileTimeStandsStill) {
    BoxCollider2D* ground = Ground();
    auto* counter = ground->gameObject()->AddComponent<ExitCounter>();
    Rigidbody2D* box = Box({0, 1});
    Step(30);
    ASSERT_EQ(counter->enters, 1);
    Time::SetTimeScale(0);
    // Ends the contact by deactivation, so no motion is needed for the exit.
    box->gameObject()->SetActive(false);
    Step(1);
    EXPECT_EQ(counter->exits, 1);
    Time::SetTimeScale(1);
    box->gameObject()->SetActive(true);
    Step(2);
    ASSERT_EQ(counter->enters, 2);
    box->gameObject()->SetActive(false);
    Step(1, 0.005f);  // a frame too short for a step
    EXPECT_EQ(counter->exits, 2);
}

TEST_F(EffectorTest, DebugDrawEmitsOutlinesAndJointLines) {
    Ground();
    Box({0, 2});
    int lines = 0;
    Physics2D::DrawDebug([&](Vector2, Vector2, Color) { ++lines; });
    EXPECT_EQ(lines, 8);  // two boxes
    Physics2D::SetDebugSink([&](Vector2, Vector2, Color) { ++lines; });
    Physics2D::debugDraw = true;
    Step(1);
    Physics2D::debugDraw = false;
    // The sink captures a local by reference and must not outlive it.
    Physics2D::SetDebugSink(nullptr);
    // The frame adds the same 8 edges once more.
    EXPECT_EQ(lines, 16);
}

}  // namespace
