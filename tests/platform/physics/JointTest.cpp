/*
 * Checks how joints hold, break, rebuild and store their connected body. Each test attaches joints
 * to boxes from the fixture, steps the simulation, and compares poses, joint readings and break
 * callbacks with values worked out by hand. Handles of type Ref tell whether a joint component is
 * still alive, which a raw pointer cannot do once a break or a destroyed body has removed it. The
 * table tests replace the engine for each case so that no body or joint carries over.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/FrictionJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RelativeJoint2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/physics/TargetJoint2D.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace Platform;

namespace {

// Has to sit on the same object as the joint to be told of its break; the tests add it there.
class BreakListener : public Behaviour {
public:
    int breaks = 0;
    Joint2D* seen = nullptr;
    bool existedDuringCallback = false;
    void OnJointBreak2D(Joint2D* j) override {
        ++breaks;
        seen = j;
        // Records the state at the moment of the call: the component can still be reached through
        // a handle, yet exists() already says false. Once the callback is over the handle goes
        // empty too.
        existedDuringCallback = Ref<Joint2D>(j).Get() != nullptr && !j->exists();
    }
};

class JointTest : public Testing::PhysicsFixture {
protected:
    /// A 1 kg box hanging from the world by a fixed joint at its centre.
    FixedJoint2D* Hang(float breakForce, Rigidbody2D** bodyOut = nullptr) {
        // No connected body is set, so the joint holds the box to the world at (0, 5). The break
        // force is in place before the first step, hence the very first load is measured against
        // it.
        Rigidbody2D* rb = Box({0, 5});
        rb->SetMass(1);
        auto* j = rb->gameObject()->AddComponent<FixedJoint2D>();
        j->SetBreakForce(breakForce);
        if (bodyOut) *bodyOut = rb;
        return j;
    }
};

TEST_F(JointTest, BreaksStrictlyAboveItsBreakForceWithOneCallback) {
    // Holding 1 kg against gravity takes 9.81 N.
    struct Case {
        float breakForce;
        bool breaks;
    };
    // Against a load of 9.81 N, limits of 5 and 0 give way while 12 and infinity hold. Zero
    // therefore means breaking under any load, not an unlimited joint.
    for (Case c : {Case{5, true}, Case{0, true}, Case{12, false}, Case{Joint2D::kInfinity, false}}) {
        SCOPED_TRACE(c.breakForce);
        engine.reset();
        engine = std::make_unique<Engine>();
        Rigidbody2D* rb = nullptr;
        FixedJoint2D* j = Hang(c.breakForce, &rb);
        auto* l = rb->gameObject()->AddComponent<BreakListener>();
        // Taken before stepping, because j may point to a destroyed component afterwards.
        Ref<Joint2D> handle(j);
        Step(20);
        EXPECT_EQ(l->breaks, c.breaks ? 1 : 0);
        EXPECT_EQ(handle.Get() == nullptr, c.breaks);
        if (c.breaks) {
            // Compares addresses only; j must not be dereferenced here, as the joint is gone by
            // now.
            EXPECT_EQ(l->seen, static_cast<Joint2D*>(j));
            EXPECT_TRUE(l->existedDuringCallback);
            // 20 steps of 0.02 s are 0.4 s, in which free fall covers about 0.78 m, so the box
            // ends near 4.2.
            EXPECT_LT(rb->position().y, 4.5f);  // fell once free
        } else {
            EXPECT_NEAR(rb->position().y, 5, 0.01f);
        }
    }
}

TEST_F(JointTest, BreakLimitsChangeAtRunTimeAndDisabledJointsNeverBreak) {
    Rigidbody2D* rb = nullptr;
    FixedJoint2D* j = Hang(Joint2D::kInfinity, &rb);
    auto* l = rb->gameObject()->AddComponent<BreakListener>();
    Step(5);
    j->SetEnabled(false);
    // A limit of 0 would break an enabled joint at once, so a count of 0 after these steps shows
    // that the disabled joint is not tested against it.
    j->SetBreakForce(0);
    Step(5);
    EXPECT_EQ(l->breaks, 0);
    // The box fell freely while the joint was off. Pose and speed are restored so that enabling
    // starts from the original hanging position at rest.
    rb->SetPosition({0, 5});
    rb->SetVelocity({});
    j->SetEnabled(true);
    Step(2);
    // The limit set while the joint was disabled applies as soon as it is enabled, with no further
    // call.
    EXPECT_EQ(l->breaks, 1);
}

TEST_F(JointTest, DestroyingTheConnectedBodyRemovesTheJointWithoutABreak) {
    Rigidbody2D* anchor = Box({0, 5});
    // Kinematic, so gravity does not pull the anchor down with the hanging box.
    anchor->SetBodyType(RigidbodyType2D::Kinematic);
    Rigidbody2D* rb = Box({2, 5});
    auto* j = rb->gameObject()->AddComponent<HingeJoint2D>();
    j->SetConnectedBody(anchor);
    auto* l = rb->gameObject()->AddComponent<BreakListener>();
    Ref<Joint2D> handle(j);
    Step(3);
    EXPECT_TRUE(j->exists());
    // Destroys the other end of the joint. The component lives on the surviving box, so its handle
    // going empty shows that it was removed along with its connected body, and the listener must
    // hear nothing of it.
    engine->Destroy(anchor->gameObject());
    Step(3);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(l->breaks, 0);
}

TEST_F(JointTest, RopeHoldsItsMaximumLengthOnly) {
    Rigidbody2D* rb = Box({3, 5}, {0.5f, 0.5f});
    auto* rope = rb->gameObject()->AddComponent<DistanceJoint2D>();
    // No length is given, so the expected limit is the starting distance from (3, 5) to (0, 5),
    // which is 3.
    rope->SetConnectedAnchor({0, 5});  // a world point: no connected body
    rope->SetMaxDistanceOnly(true);
    Step(100);
    float len = Vector2::Distance(rb->position(), {0, 5});
    // The upper bound allows 0.02 of solver slack; the lower one shows that the rope is taut after
    // 2 s of falling and swinging.
    EXPECT_LE(len, 3.02f);
    EXPECT_GT(len, 2.9f);
    // Pushed inward it does not resist.
    rb->SetPosition({1, 5});
    // Clears the swing speed, leaving only one step of gravity. A rigid rod would push the box
    // from distance 1 back towards 3, whereas a rope lets it stay near 1.
    rb->SetVelocity({});
    Step(1);
    EXPECT_LT(Vector2::Distance(rb->position(), {0, 5}), 1.2f);
}

TEST_F(JointTest, HingeLimitsHoldAndChangeAtRunTime) {
    // The arm is 2 long and centred at x = 1, so the local anchor (-1, 0) lies at world (0, 5).
    // Gravity turns the free end downwards, which is the negative direction, and the arm comes to
    // rest on its lower limit.
    Rigidbody2D* arm = Box({1, 5}, {2, 0.2f});
    auto* hinge = arm->gameObject()->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({-1, 0});  // pinned to the world at its left end
    hinge->SetUseLimits(true);
    hinge->SetLimits({-30, 30});
    Step(100);
    EXPECT_NEAR(hinge->jointAngle(), -30, 1.0f);
    EXPECT_NEAR(arm->rotation(), -30, 1.0f);
    // The resting angle of -30 lies inside the new range, so the arm must fall on to -60. Limits
    // kept from the first build would leave it where it is.
    hinge->SetLimits({-60, 10});
    Step(100);
    EXPECT_NEAR(hinge->jointAngle(), -60, 1.0f);
    EXPECT_NEAR(hinge->limits().min, -60, 1e-4);
}

TEST_F(JointTest, RebuildOnFlipNegatesTheReferenceAngle) {
    Physics2D::SetGravity({0, 0});
    auto* root = GameObject::Create("root");
    Rigidbody2D* upper = Box({0, 0}, {1, 0.3f}, "upper", root);
    Rigidbody2D* lower = Box({1, 0}, {1, 0.3f}, "lower", root);
    lower->transform()->SetLocalRotationZ(20);
    auto* hinge = lower->gameObject()->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(upper);
    // Local -0.5 is the left end of the lower box, which is 1 long.
    hinge->SetAnchor({-0.5f, 0});
    Step(1);
    // The reference angle is the relative rotation at the time the joint was built, here 20 - 0.
    // The joint angle is measured from it and so starts at 0.
    EXPECT_NEAR(hinge->referenceAngle(), 20, 1e-3);
    EXPECT_NEAR(hinge->jointAngle(), 0, 1e-3);
    // Mirroring x reverses the sense of rotation: the 20 degrees between the boxes become -20.
    // With the old reference the joint would read about -40 and not 0.
    root->transform()->SetLocalScale({-1, 1, 1});
    Step(1);
    EXPECT_NEAR(hinge->referenceAngle(), -20, 1e-3);
    EXPECT_NEAR(hinge->jointAngle(), 0, 1e-2);
    // Forces another build in the mirrored pose. It has to arrive at -20 again, with both anchors
    // on the same point, and not negate the angle a second time.
    hinge->SetEnabled(false);
    hinge->SetEnabled(true);
    Step(1);
    EXPECT_NEAR(hinge->referenceAngle(), -20, 1e-3);
    EXPECT_NEAR(Vector2::Distance(hinge->worldAnchor(), hinge->connectedWorldAnchor()), 0, 1e-3);
}

TEST_F(JointTest, EveryKindHoldsItsConstraint) {
    // Each case: a 1 kg box at (2, 5) joined to a kinematic anchor box at (0, 5), then 2 s of gravity.
    struct Case {
        // add puts the joint on the box and may use the anchor body; check runs after the
        // simulation and receives the same box and joint.
        const char* name;
        std::function<Joint2D*(GameObject*, Rigidbody2D*)> add;
        std::function<void(Rigidbody2D*, Joint2D*)> check;
    };
    const Case cases[] = {
        {"fixed", [](GameObject* g, Rigidbody2D*) { return g->AddComponent<FixedJoint2D>(); },
         [](Rigidbody2D* b, Joint2D*) { EXPECT_NEAR(b->position().y, 5, 0.05f); }},
        {"hinge motor",
         [](GameObject* g, Rigidbody2D*) {
             auto* j = g->AddComponent<HingeJoint2D>();
             j->SetUseMotor(true);
             // Speed in degrees per second, with a torque limit high enough that gravity cannot
             // slow the motor noticeably.
             j->SetMotor({90, 1e6f});
             return j;
         },
         [](Rigidbody2D*, Joint2D* j) { EXPECT_NEAR(static_cast<HingeJoint2D*>(j)->jointSpeed(), 90, 0.5f); }},
        {"spring",
         [](GameObject* g, Rigidbody2D*) {
             auto* j = g->AddComponent<SpringJoint2D>();
             j->SetFrequency(2);
             j->SetDampingRatio(1);
             return j;
         },
         [](Rigidbody2D* b, Joint2D*) {
             // Swings as a pendulum on a stiff spring near its rest length of 2.
             EXPECT_NEAR(Vector2::Distance(b->position(), {0, 5}), 2, 0.2f);
             // Shows that the box left its starting height, which a rigid hold would have kept at
             // 5.
             EXPECT_LT(b->position().y, 4.99f);
         }},
        {"slider along local y",
         [](GameObject* g, Rigidbody2D*) {
             auto* j = g->AddComponent<SliderJoint2D>();
             // At 90 degrees the sliding axis is vertical, so gravity drives the box to the lower
             // limit of -1 while x stays at 2.
             j->SetAngle(90);
             j->SetUseLimits(true);
             j->SetLimits({-1, 1});
             return j;
         },
         [](Rigidbody2D* b, Joint2D* j) {
             EXPECT_NEAR(b->position().x, 2, 1e-2);
             EXPECT_NEAR(static_cast<SliderJoint2D*>(j)->jointTranslation(), -1, 0.02f);
         }},
        {"friction",
         [](GameObject* g, Rigidbody2D*) {
             auto* j = g->AddComponent<FrictionJoint2D>();
             j->SetMaxForce(5);  // less than the weight: it slides down slowly
             return j;
         },
         [](Rigidbody2D* b, Joint2D*) {
             // With 5 N against 9.81 N the net pull on 1 kg is 4.81 N, about 9.6 m of fall in 2 s.
             // The bounds require more than 1 m and less than the 19.62 m of free fall.
             EXPECT_LT(b->position().y, 4);
             EXPECT_GT(b->position().y, 5 - 0.5f * 9.81f * 4);
         }},
        {"relative", [](GameObject* g, Rigidbody2D*) { return g->AddComponent<RelativeJoint2D>(); },
         [](Rigidbody2D* b, Joint2D*) { EXPECT_NEAR(b->position().y, 5, 0.1f); }},
        {"target",
         [](GameObject* g, Rigidbody2D*) {
             auto* j = g->AddComponent<TargetJoint2D>();
             // 2 m above the start, so the joint must lift the box against gravity and then hold
             // it.
             j->SetTarget({2, 7});
             return j;
         },
         [](Rigidbody2D* b, Joint2D*) {
             EXPECT_NEAR(Vector2::Distance(b->position(), {2, 7}), 0, 0.1f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        engine = std::make_unique<Engine>();
        Rigidbody2D* anchor = Box({0, 5});
        anchor->SetBodyType(RigidbodyType2D::Kinematic);
        Rigidbody2D* b = Box({2, 5});
        b->SetMass(1);
        Joint2D* j = c.add(b->gameObject(), anchor);
        // The target joint pulls towards a world point and gets no connected body. For the others
        // the body is set before the first step, so the simulation begins with the final pair.
        if (!dynamic_cast<TargetJoint2D*>(j)) j->SetConnectedBody(anchor);
        Step(100);
        EXPECT_TRUE(j->exists());
        c.check(b, j);
        EXPECT_EQ(warnings(), 0u);
        EXPECT_EQ(errors(), 0u);
    }
}

}  // namespace

namespace {

// A template names a joint's connected body by a path from the joint's object (read as a field,
// as templates and clones do), so a copied tree joins its own bodies.
TEST_F(JointTest, TemplatesNameTheConnectedBodyByARelativePath) {
    auto* root = GameObject::Create("root");
    root->SetActive(false);  // every object exists before the joints build, as in a template
    Rigidbody2D* arm = Box({1, 0}, {1, 0.2f}, "arm", root);
    Rigidbody2D* hand = Box({2, 0}, {1, 0.2f}, "hand", root);
    // This is the body that ".." leads to from the arm.
    root->AddComponent<Rigidbody2D>();
    Component* armHinge = arm->gameObject()->AddComponent("HingeJoint2D");
    Component* handHinge = hand->gameObject()->AddComponent("HingeJoint2D");
    Component* lost = hand->gameObject()->AddComponent("FixedJoint2D");
    ASSERT_TRUE(ComponentRegistry::ReadFields(*armHinge, {{"connectedBody", ".."}}));
    ASSERT_TRUE(ComponentRegistry::ReadFields(*handHinge, {{"connectedBody", "../arm"}}));
    ASSERT_TRUE(ComponentRegistry::ReadFields(*lost, {{"connectedBody", "../nowhere"}}));
    // Created after the fields are read, so it counts only what activation and the first step log.
    LogCounter log;
    root->SetActive(true);
    Step(1);
    auto* a = static_cast<Joint2D*>(armHinge);
    auto* h = static_cast<Joint2D*>(handHinge);
    EXPECT_EQ(a->connectedBody(), root->GetComponent<Rigidbody2D>());
    EXPECT_EQ(h->connectedBody(), arm);
    EXPECT_TRUE(a->exists());
    EXPECT_TRUE(h->exists());
    EXPECT_FALSE(static_cast<Joint2D*>(lost)->exists()) << "a path to nothing leaves the joint waiting";
    // The one warning belongs to the path that finds no object; the two valid paths log nothing.
    EXPECT_EQ(log.warnings(), 1u);
    // Writing gives back the relative path that was read, even though the joint now holds a
    // resolved body.
    EXPECT_EQ(ComponentRegistry::WriteFields(*h)["connectedBody"], "../arm");
    EXPECT_EQ(ComponentRegistry::WriteFields(*a)["connectedBody"], "..");
    // Without a connected body the field is written as null, which keeps it apart from any path.
    EXPECT_TRUE(ComponentRegistry::WriteFields(*root->AddComponent<FixedJoint2D>())["connectedBody"].is_null());
    // A joint on a child naming a grandchild.
    Rigidbody2D* finger = Box({2.5f, 0}, {0.2f, 0.2f}, "finger", hand->gameObject());
    auto* down = root->AddComponent<DistanceJoint2D>();
    down->SetConnectedBody(finger);
    EXPECT_EQ(down->RelativeConnectedBodyPath(), "hand/finger");
}

}  // namespace
