/*
 * Feeds degenerate shapes and non-finite numbers into colliders, bodies, joints, transforms,
 * queries and time, and checks that they are clamped or refused while the simulation stays finite.
 * Most tests are tables whose cases each carry a function that makes the bad call. A LogCounter
 * created just before that call shows that it logs exactly one warning, and later steps must not
 * repeat it. Setup that logs on its own has to come before the counter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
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
        // A clamped collider still has at least one shape; a refused one keeps its component but
        // has none.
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
             // The scale is set before the collider exists, so the shape is built at zero size
             // from the start.
             g->transform()->SetLocalScale({0, 0, 1});
             return g->AddComponent<BoxCollider2D>();
         },
         true},
        {"NaN scale",  // refused by the transform: the shape keeps scale 1
         [](GameObject* g) {
             g->transform()->SetLocalScale({kNaN, 1, 1});
             return g->AddComponent<BoxCollider2D>();
         },
         true},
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
             // Three points on one line enclose no area.
             c->SetPath(0, {{0, 0}, {1, 0}, {2, 0}});
             return c;
         },
         false},
        {"welded",
         [](GameObject* g) {
             auto* c = g->AddComponent<PolygonCollider2D>();
             // The corners are only 0.001 apart, too close to count as separate vertices.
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
             // Two equal points leave an edge of no length.
             c->SetPoints({{1, 1}, {1, 1}});
             return c;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts before the object is made, since a warning may come from the setter itself or
        // from a later step.
        LogCounter log;
        auto* g = GameObject::Create(c.name);
        g->AddComponent<Rigidbody2D>();
        Collider2D* col = c.make(g);
        // The second step shows that a bad shape is not reported again every frame.
        Step(2);
        EXPECT_EQ(col->shapeCount() > 0, c.hasShape);
        EXPECT_EQ(log.warnings(), 1u);
        EXPECT_EQ(log.errors(), 0u);
        // Removes the body and lets a frame pass, so that the next case starts without it.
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
    // A Box2D polygon holds at most 8 vertices. Twenty corners make 18 triangles and a piece of 8
    // corners covers 6 of them, so at least 3 pieces are needed.
    EXPECT_GE(many->shapeCount(), 3);
    // The inner corner at (1, 1) makes the outline concave, and Box2D polygons must be convex, so
    // one piece cannot cover it.
    EXPECT_GE(concave->shapeCount(), 2);
    EXPECT_TRUE(concave->OverlapPoint({0.5f, 1.5f}));
    // The point is inside the bounding square of the L but outside its outline; a convex hull
    // would cover part of that notch.
    EXPECT_FALSE(concave->OverlapPoint({1.5f, 1.5f}));  // the notch stays empty
    EXPECT_EQ(warnings(), 0u);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(ValidationTest, BadNumbersNeverReachBox2D) {
    Rigidbody2D* rb = Box({0, 0});
    auto* hinge = rb->gameObject()->AddComponent<HingeJoint2D>();
    // Builds the body and the hinge first, so the bad values arrive at live simulation objects.
    Step(1);
    rb->SetVelocity({kNaN, 0});
    rb->AddForce({kInf, 0});
    rb->SetMass(kNaN);
    rb->SetPosition({kInf, 0});
    hinge->SetLimits({kNaN, 10});
    hinge->SetLimits({30, -30});  // swapped
    Physics2D::SetGravity({0, kNaN});
    EXPECT_FALSE(Physics2D::Raycast({kNaN, 0}, {1, 0}));
    // Near 1e30 neighbouring floats are far more than 1 apart, so adding the length changes
    // nothing and the ray has no extent.
    EXPECT_FALSE(Physics2D::Raycast({1e30f, 0}, {1, 0}, 1));    // end rounds to the start
    EXPECT_FALSE(Physics2D::Raycast({50, 0}, {1, 0}, 1e-30f));  // likewise
    Step(5);
    EXPECT_TRUE(std::isfinite(rb->position().x));
    // The swapped pair (30, -30) was put in order, and the NaN pair before it left no trace.
    EXPECT_NEAR(hinge->limits().min, -30, 1e-4);
    // Seven calls above pass a non-finite value, from the velocity to the gravity and the first
    // ray; the test asks for at least six warnings.
    EXPECT_GE(warnings(), 6u);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(ValidationTest, NonFinitePosesAreRefusedBeforeBox2D) {
    struct Case {
        const char* name;
        // Receives the middle part of the chain and the root, so a case can spoil either a body's
        // own pose or the one it inherits.
        std::function<void(GameObject* part, GameObject* root)> spoil;
        // Left null by the cases that need no special starting state.
        std::function<void(GameObject* root)> before = nullptr;  // a legal setup (its shape clamps log too)
    };
    const Case cases[] = {
        {"NaN position",
         [](GameObject* p, GameObject*) {
             p->transform()->SetPosition({kNaN, 1, 0});
         }},
        {"infinite local position",
         [](GameObject* p, GameObject*) {
             p->transform()->SetLocalPosition({0, kInf, 0});
         }},
        {"NaN rotation", [](GameObject* p, GameObject*) { p->transform()->SetLocalRotationZ(kNaN); }},
        {"infinite world rotation", [](GameObject* p, GameObject*) { p->transform()->SetRotationZ(-kInf); }},
        {"NaN angles",
         [](GameObject* p, GameObject*) {
             p->transform()->SetEulerAngles({0, 0, kNaN});
         }},
        {"NaN parent scale",
         [](GameObject*, GameObject* r) {
             r->transform()->SetLocalScale({kNaN, 1, 1});
         }},
        {"infinite parent position",
         [](GameObject*, GameObject* r) {
             r->transform()->SetPosition({kInf, 0, 0});
         }},
        {"world move under a parent of scale 0",
         [](GameObject* p, GameObject*) {
             // A world position is turned into a local one by dividing by the parent's scale,
             // which is impossible at 0. The input is finite here; only the conversion fails.
             p->transform()->SetPosition({3, 1, 0});
         },
         [](GameObject* r) {
             r->transform()->SetLocalScale({0, 0, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        engine = std::make_unique<Engine>();
        // Without gravity the chain stays put, so the later checks do not depend on how far it
        // fell.
        Physics2D::SetGravity({0, 0});
        // A jointed chain of three parts under one root, and a probe collider far away.
        auto* root = GameObject::Create("root");
        Rigidbody2D* parts[3];
        for (int i = 0; i < 3; ++i) {
            parts[i] = Box({static_cast<float>(i), 1}, {0.8f, 0.4f}, "part", root);
            if (i > 0) {
                auto* h = parts[i]->gameObject()->AddComponent<HingeJoint2D>();
                h->SetConnectedBody(parts[i - 1]);
                // Centres are 1 apart, so -0.5 puts each hinge halfway between a part and the one
                // before it.
                h->SetAnchor({-0.5f, 0});
            }
        }
        BoxCollider2D* probe = Ground({40, 0}, {1, 1});
        // Runs before the counter exists, because flattening the shapes logs warnings of its own.
        if (c.before) c.before(root);
        Step(2);
        LogCounter log;
        c.spoil(parts[1]->gameObject(), root);
        Step(5);
        // All parts are checked, not only the spoiled one: joints could pass a NaN on to their
        // neighbours.
        for (Rigidbody2D* rb : parts) {
            EXPECT_TRUE(std::isfinite(rb->position().x) && std::isfinite(rb->position().y));
            EXPECT_TRUE(std::isfinite(rb->rotation()));
            // The transform is read as well as the body, since each could hold a bad value without
            // the other.
            Vector3 p = rb->transform()->position();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(rb->transform()->rotationZ()));
        }
        // Queries elsewhere see only what is there.
        RaycastHit2D hit = Physics2D::Raycast({30, 0}, {1, 0});
        EXPECT_EQ(hit.collider, probe);
        // The probe is 1 wide and centred at 40, so its near face is at 39.5, which is 9.5 from
        // the origin of the ray.
        EXPECT_NEAR(hit.distance, 9.5f, 1e-3);
        EXPECT_EQ(Physics2D::OverlapPoint({20, 20}), nullptr);
        // One warning in all, although five steps ran after the bad call.
        EXPECT_EQ(log.warnings(), 1u);
    }
}

TEST_F(ValidationTest, EveryRefusedValueLogsOneWarning) {
    struct Case {
        const char* name;
        // Takes no arguments; the last case captures the test itself to reach its engine.
        std::function<void()> call;
    };
    const Case cases[] = {
        {"NaN circle-cast radius",
         [] {
             Physics2D::CircleCast({0, 0}, kNaN, {1, 0});
         }},
        {"NaN circle-cast-all radius",
         [] {
             std::vector<RaycastHit2D> hits;
             Physics2D::CircleCastAll({0, 0}, kNaN, {1, 0}, hits);
         }},
        {"infinite box-cast size",
         [] {
             Physics2D::BoxCast({0, 0}, {kInf, 1}, 0, {1, 0});
         }},
        {"infinite overlap radius",
         [] {
             Physics2D::OverlapCircle({0, 0}, kInf);
         }},
        {"NaN overlap point",
         [] {
             Physics2D::OverlapPoint({kNaN, 0});
         }},
        {"NaN overlap box angle",
         [] {
             Physics2D::OverlapBox({0, 0}, {1, 1}, kNaN);
         }},
        {"NaN time scale", [] { Time::SetTimeScale(kNaN); }},
        {"NaN fixed step", [] { Time::SetFixedDeltaTime(kNaN); }},
        {"NaN frame delta", [this] { engine->Frame(kNaN); }},
    };
    // Gives the queries a real collider to meet, and the step below lets setup finish before any
    // counter starts.
    Ground();
    Step(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCounter log;
        c.call();
        EXPECT_EQ(log.warnings(), 1u);
    }
    // Exact comparison works because a refused call leaves the stored value untouched.
    EXPECT_EQ(Time::timeScale(), 1.0f);  // the NaN scale was refused, not turned into 0
}

}  // namespace
