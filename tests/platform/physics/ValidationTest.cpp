#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace Platform;

namespace {

class ValidationTest : public Testing::PhysicsFixture {};

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

TEST_F(ValidationTest, BadShapesAreClampedOrRefusedWithOneLogLine) {
    struct Case {
        const char* name;
        std::function<Collider2D*(GameObject*)> make;
        bool hasShape;  // clamped to the floor (true) or refused (false)
    };
    const Case cases[] = {
        {"zero-size box",
         [](GameObject* g) {
             auto* c = g->AddComponent<BoxCollider2D>();
             c->SetSize({0, 0});
             return c;
         },
         true},
        {"negative box",
         [](GameObject* g) {
             auto* c = g->AddComponent<BoxCollider2D>();
             c->SetSize({-1, 2});
             return c;
         },
         true},
        {"width-0 capsule",
         [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider2D>();
             c->SetSize({0, 1});
             return c;
         },
         true},
        {"zero circle",
         [](GameObject* g) {
             auto* c = g->AddComponent<CircleCollider2D>();
             c->SetRadius(0);
             return c;
         },
         true},
        {"scale 0",
         [](GameObject* g) {
             g->transform()->SetLocalScale({0, 0, 1});
             return g->AddComponent<BoxCollider2D>();
         },
         true},
        {"NaN scale",
         [](GameObject* g) {
             g->transform()->SetLocalScale({kNaN, 1, 1});
             return g->AddComponent<BoxCollider2D>();
         },
         false},
        {"two points",
         [](GameObject* g) {
             auto* c = g->AddComponent<PolygonCollider2D>();
             c->SetPath(0, {{0, 0}, {1, 0}});
             return c;
         },
         false},
        {"collinear",
         [](GameObject* g) {
             auto* c = g->AddComponent<PolygonCollider2D>();
             c->SetPath(0, {{0, 0}, {1, 0}, {2, 0}});
             return c;
         },
         false},
        {"welded",
         [](GameObject* g) {
             auto* c = g->AddComponent<PolygonCollider2D>();
             c->SetPath(0, {{0, 0}, {0.001f, 0}, {0, 0.001f}});
             return c;
         },
         false},
        {"infinite vertex",
         [](GameObject* g) {
             auto* c = g->AddComponent<PolygonCollider2D>();
             c->SetPath(0, {{0, 0}, {kInf, 0}, {0, 1}});
             return c;
         },
         false},
        {"one-point edge",
         [](GameObject* g) {
             auto* c = g->AddComponent<EdgeCollider2D>();
             c->SetPoints({{1, 1}, {1, 1}});
             return c;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCounter log;
        auto* g = GameObject::Create(c.name);
        g->AddComponent<Rigidbody2D>();
        Collider2D* col = c.make(g);
        Step(2);
        EXPECT_EQ(col->shapeCount() > 0, c.hasShape);
        EXPECT_EQ(log.warnings(), 1u);
        EXPECT_EQ(log.errors(), 0u);
        engine->Destroy(g);
        Step(1);
    }
}

TEST_F(ValidationTest, LargeAndConcavePolygonsAreSplit) {
    auto* g = GameObject::Create("poly");
    auto* many = g->AddComponent<PolygonCollider2D>();
    many->CreatePrimitive(20);
    auto* concave = GameObject::Create("L")->AddComponent<PolygonCollider2D>();
    concave->SetPath(0, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    Step(1);
    EXPECT_GE(many->shapeCount(), 3);
    EXPECT_GE(concave->shapeCount(), 2);
    EXPECT_TRUE(concave->OverlapPoint({0.5f, 1.5f}));
    EXPECT_FALSE(concave->OverlapPoint({1.5f, 1.5f}));  // the notch stays empty
    EXPECT_EQ(warnings(), 0u);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(ValidationTest, BadNumbersNeverReachBox2D) {
    Rigidbody2D* rb = Box({0, 0});
    auto* hinge = rb->gameObject()->AddComponent<HingeJoint2D>();
    Step(1);
    rb->SetVelocity({kNaN, 0});
    rb->AddForce({kInf, 0});
    rb->SetMass(kNaN);
    rb->SetPosition({kInf, 0});
    hinge->SetLimits({kNaN, 10});
    hinge->SetLimits({30, -30});  // swapped
    Physics2D::SetGravity({0, kNaN});
    EXPECT_FALSE(Physics2D::Raycast({kNaN, 0}, {1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({1e30f, 0}, {1, 0}, 1));    // end rounds to the start
    EXPECT_FALSE(Physics2D::Raycast({50, 0}, {1, 0}, 1e-30f));  // likewise
    Step(5);
    EXPECT_TRUE(std::isfinite(rb->position().x));
    EXPECT_NEAR(hinge->limits().min, -30, 1e-4);
    EXPECT_GE(warnings(), 6u);
    EXPECT_EQ(errors(), 0u);
}

}  // namespace
