#include <gtest/gtest.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace Platform;

namespace {

class BodyTest : public Testing::PhysicsFixture {};

TEST_F(BodyTest, DroppedBoxComesToRestOnTheGround) {
    Ground();
    Rigidbody2D* box = Box({0, 3});
    Step(150);
    Vector2 p = Pos(box->gameObject());
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, 0.5f, 0.02f);  // half the box above the ground's top at 0
    EXPECT_NEAR(box->velocity().Magnitude(), 0, 1e-2);
    EXPECT_FALSE(box->IsAwake());
    EXPECT_NEAR(box->position().y, p.y, 1e-5);  // written back to the transform
}

TEST_F(BodyTest, ExplicitMassOverridesDensityAndScalesInertia) {
    Rigidbody2D* box = Box({0, 0}, {2, 1});
    Physics2D::SetGravity({0, 0});
    Step(1);
    float autoMass = box->mass(), autoInertia = box->inertia();
    EXPECT_NEAR(autoMass, 2.0f, 1e-4);
    box->SetMass(10);
    EXPECT_NEAR(box->mass(), 10, 1e-4);
    EXPECT_NEAR(box->inertia(), autoInertia * 10 / autoMass, 1e-3);
    box->gameObject()->GetComponent<BoxCollider2D>()->SetSize({4, 1});  // rebuild keeps the mass
    Step(1);
    EXPECT_NEAR(box->mass(), 10, 1e-4);
}

TEST_F(BodyTest, SettingAParentTransformMovesItsBodies) {
    auto* root = GameObject::Create("root");
    Rigidbody2D* a = Box({1, 0}, {1, 1}, "a", root);
    Physics2D::SetGravity({0, 0});
    Step(1);
    root->transform()->SetPosition({10, 5, 0});
    EXPECT_NEAR(Physics2D::OverlapPoint({11, 5}) == a->gameObject()->GetComponent<Collider2D>() ? 1 : 0, 1, 0);
    Step(1);
    EXPECT_NEAR(a->position().x, 11, 1e-4);
    EXPECT_NEAR(a->position().y, 5, 1e-4);
}

TEST_F(BodyTest, FlippingAndResizingTheParentCarriesBodiesAndShapes) {
    Physics2D::SetGravity({0, 0});
    auto* root = GameObject::Create("root");
    Rigidbody2D* arm = Box({2, 0}, {2, 0.5f}, "arm", root);
    arm->transform()->SetLocalRotationZ(30);
    Step(1);
    root->transform()->SetLocalScale({-2, 2, 1});
    Step(1);
    // Local (2, 0) under a mirrored, doubled root sits at (-4, 0); the local angle 30 turns into -30.
    EXPECT_NEAR(arm->position().x, -4, 1e-3);
    EXPECT_NEAR(arm->position().y, 0, 1e-3);
    EXPECT_NEAR(arm->rotation(), -30, 1e-3);
    // The shape is twice as large: the box end reaches 2 units from the centre along -30 degrees.
    auto* col = arm->gameObject()->GetComponent<Collider2D>();
    Vector2 tip = arm->position() + Vector2{std::cos(-0.5236f), std::sin(-0.5236f)} * 1.9f;
    EXPECT_TRUE(col->OverlapPoint(tip));
    EXPECT_FALSE(col->OverlapPoint(arm->position() + Vector2{0, 0.6f}));
    // After steps the transform keeps its local pose (nothing moved).
    Step(5);
    EXPECT_NEAR(arm->transform()->localPosition().x, 2, 1e-3);
    EXPECT_NEAR(arm->transform()->localRotationZ(), 30, 1e-2);
}

TEST_F(BodyTest, RemovingABodyReattachesItsCollidersToTheAncestorBody) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* outer = Box({0, 0}, {1, 1}, "outer");
    Rigidbody2D* inner = Box({3, 0}, {1, 1}, "inner", outer->gameObject());
    GameObject* innerObj = inner->gameObject();
    auto* innerCol = innerObj->GetComponent<Collider2D>();
    Step(1);
    EXPECT_EQ(innerCol->attachedRigidbody(), inner);
    engine->Destroy(inner);
    Step(1);
    EXPECT_EQ(innerCol->attachedRigidbody(), outer);
    EXPECT_NEAR(outer->mass(), 2, 1e-4);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), innerCol);
    outer->AddForce({0, 100}, ForceMode2D::Impulse);
    Step(1);
    EXPECT_GT(Pos(innerObj).y, 0.5f);  // the child moves with the outer body now
}

}  // namespace

namespace {

TEST_F(BodyTest, TemplatesPlaceBodiesCollidersAndJointsByTypeName) {
    auto* g = GameObject::Create("fromTemplate");
    auto* rb = dynamic_cast<Rigidbody2D*>(g->AddComponent("Rigidbody2D"));
    ASSERT_NE(rb, nullptr);
    ASSERT_TRUE(ComponentRegistry::ReadFields(*rb, {{"bodyType", 1}, {"gravityScale", 0.5}}));
    auto* box = dynamic_cast<BoxCollider2D*>(g->AddComponent("BoxCollider2D"));
    ASSERT_TRUE(ComponentRegistry::ReadFields(
        *box, {{"size", {{"x", 2}, {"y", 3}}}, {"sharedMaterial", {{"friction", 0.1}, {"bounciness", 0.5}}}}));
    Component* hinge = g->AddComponent("HingeJoint2D");
    ASSERT_TRUE(
        ComponentRegistry::ReadFields(*hinge, {{"breakForce", 220}, {"breakTorque", nullptr}, {"useLimits", true}}));
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(box->size(), (Vector2{2, 3}));
    EXPECT_NEAR(box->sharedMaterial()->bounciness, 0.5f, 1e-6);
    auto fields = ComponentRegistry::WriteFields(*hinge);
    EXPECT_EQ(fields["breakForce"], 220);
    EXPECT_TRUE(fields["breakTorque"].is_null());
}

}  // namespace

namespace {

TEST_F(BodyTest, PoseRoundTripsThroughMirroredAndScaledParents) {
    const Vector3 scales[] = {{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}, {-1, -1, 1}, {-2, 0.5f, 1}};
    for (Vector3 s : scales) {
        SCOPED_TRACE(testing::Message() << s.x << "," << s.y);
        engine.reset();
        engine = std::make_unique<Engine>();
        Physics2D::SetGravity({0, 0});
        auto* root = GameObject::Create("root");
        root->transform()->SetLocalRotationZ(25);
        root->transform()->SetLocalScale(s);
        Rigidbody2D* part = Box({0, 0}, {1, 0.2f}, "part", root);
        part->transform()->SetLocalPosition({1, 0.5f, 0});
        part->transform()->SetLocalRotationZ(30);
        Step(3);
        Vector3 lp = part->transform()->localPosition();
        EXPECT_NEAR(lp.x, 1, 1e-4);
        EXPECT_NEAR(lp.y, 0.5f, 1e-4);
        EXPECT_NEAR(part->transform()->localRotationZ(), 30, 1e-3);
        Vector3 wp = part->transform()->position();
        EXPECT_NEAR(part->position().x, wp.x, 1e-4);
        EXPECT_NEAR(part->position().y, wp.y, 1e-4);
        // The shape follows the drawn object: its local ends are inside, points beside it are not.
        auto* col = part->gameObject()->GetComponent<Collider2D>();
        auto world = [&](Vector2 l) {
            Vector3 w = part->transform()->TransformPoint({l.x, l.y, 0});
            return Vector2{w.x, w.y};
        };
        EXPECT_TRUE(col->OverlapPoint(world({0.45f, 0.05f})));
        EXPECT_TRUE(col->OverlapPoint(world({-0.45f, -0.05f})));
        EXPECT_FALSE(col->OverlapPoint(world({0, 0.3f})));
    }
}

}  // namespace

namespace {

// Box2D's continuous pass (time of impact) is a large part of a busy step. It stays on for every
// body: with it off, a hand-sized part thrown at the thinnest static collider of the maps (a
// platform 0.35 thick) passes through from about 20 units/s, and through an edge at any speed
// worth the name; with it on, nothing passes up to Box2D's cap of 2 units per step (100 units/s).
TEST_F(BodyTest, SmallFastPartsDoNotPassThroughTheThinnestStaticColliders) {
    struct Throw {
        float speed, angleDeg, spin;  // units/s, below the horizontal, degrees/s
    };
    const Throw throws[] = {{10, 90, 0}, {25, 90, 0}, {50, 60, 0}, {100, 90, 0}, {100, 45, 0}, {100, 80, 1700}};
    for (bool edge : {true, false}) {
        for (bool continuous : {true, false}) {
            int passed = 0;
            for (const Throw& t : throws) {
                SCOPED_TRACE(testing::Message() << (edge ? "edge " : "platform ") << t.speed << " at " << t.angleDeg);
                engine.reset();
                engine = std::make_unique<Engine>();
                PhysicsWorld::Get().world().SetContinuousPhysics(continuous);
                auto* floor = GameObject::Create("floor");
                if (edge) floor->AddComponent<EdgeCollider2D>()->SetPoints({{-500, 0}, {500, 0}});
                else floor->AddComponent<BoxCollider2D>()->SetSize({1000, 0.35f});
                Rigidbody2D* hand = Box({0, 1}, {0.15f, 0.2f}, "hand");
                hand->SetRotation(17);
                float a = t.angleDeg * kDegToRad;
                hand->SetVelocity({t.speed * std::cos(a), -t.speed * std::sin(a)});
                hand->SetAngularVelocity(t.spin);
                for (int i = 0; i < 100; ++i) {
                    Step(1);
                    if (hand->position().y < -0.5f) break;
                }
                bool through = hand->position().y < -0.5f;
                passed += through;
                if (continuous) {
                    EXPECT_FALSE(through);
                }
            }
            // The reason it stays on: the same throws without it do pass.
            if (!continuous) {
                EXPECT_GT(passed, 0) << (edge ? "edge" : "platform");
            }
        }
    }
}

}  // namespace
