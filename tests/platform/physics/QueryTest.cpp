/*
 * Checks ray casts, shape casts and overlap tests against one fixed scene of a wall, a trigger and
 * a circle. The scene is built before each test and is queried without any Step, so results depend
 * on geometry, layers and the trigger setting alone. That setting is static and is put back after
 * each test. Expected values follow from the shapes' edges, for example a front face at 5 - 0.5 =
 * 4.5 for the wall.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace Platform;

namespace {

class QueryTest : public Testing::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // A wall at x = 5 (default layer), a water trigger at x = 2 (layer 4), a circle at x = -5
        // on layer 8.
        wall = Ground({5, 0}, {1, 4});
        auto* w = Ground({2, 0}, {1, 4});
        w->SetIsTrigger(true);
        water = w;
        water->gameObject()->SetLayer(4);
        auto* g = GameObject::Create("ball");
        g->transform()->SetPosition({-5, 0, 0});
        g->SetLayer(8);
        ball = g->AddComponent<CircleCollider2D>();
        ball->SetRadius(1);
    }
    void TearDown() override {
        // Runs even when an ASSERT leaves a test early, so a test that switched triggers off
        // cannot affect the next one.
        Physics2D::queriesHitTriggers = true;
        PhysicsFixture::TearDown();
    }
    Collider2D *wall = nullptr, *water = nullptr;
    CircleCollider2D* ball = nullptr;
};

TEST_F(QueryTest, RaycastTable) {
    struct Case {
        const char* name;
        Vector2 origin, dir;
        float distance;
        uint32_t mask;
        bool triggers;
        // Index into the targets array; a negative value means no hit, and the columns after it
        // are then ignored.
        int expected;  // 0 wall, 1 water, 2 ball, -1 none
        float fraction, normalX, pointX;
    };
    const uint32_t all = Physics2D::kAllLayers;
    // Fractions are the distance to the near edge over the ray length: water 1.5 / 10 = 0.15, wall
    // 4.5 / 10 = 0.45, circle 4 / 10 = 0.4. A ray that starts inside a shape reports fraction 0,
    // its own origin as the point, and a normal opposite to its direction.
    const Case cases[] = {
        {"hits water first", {0, 0}, {1, 0}, 10, all, true, 1, 0.15f, -1, 1.5f},
        {"triggers off passes water", {0, 0}, {1, 0}, 10, all, false, 0, 0.45f, -1, 4.5f},
        {"mask leaves water out", {0, 0}, {1, 0}, 10, ~(1u << 4), true, 0, 0.45f, -1, 4.5f},
        {"too short", {0, 0}, {1, 0}, 1, all, true, -1, 0, 0, 0},
        {"miss", {0, 0}, {0, 1}, 10, all, true, -1, 0, 0, 0},
        {"circle to the left", {0, 0}, {-1, 0}, 10, all, true, 2, 0.4f, 1, -4},
        {"mask leaves circle out", {0, 0}, {-1, 0}, 10, 1u, true, -1, 0, 0, 0},
        {"starts inside the wall", {5, 1}, {1, 0}, 10, all, true, 0, 0, -1, 5},
        {"zero length is a point test", {-5, 0.5f}, {1, 0}, 0, all, true, 2, 0, -1, -5},
        {"zero length outside", {0, 0}, {1, 0}, 0, all, true, -1, 0, 0, 0},
    };
    Collider2D* targets[] = {wall, water, ball};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Physics2D::queriesHitTriggers = c.triggers;
        RaycastHit2D h = Physics2D::Raycast(c.origin, c.dir, c.distance, c.mask);
        if (c.expected < 0) {
            EXPECT_FALSE(h);
            continue;
        }
        ASSERT_TRUE(h);
        EXPECT_EQ(h.collider, targets[c.expected]);
        EXPECT_NEAR(h.fraction, c.fraction, 1e-3);
        EXPECT_NEAR(h.distance, c.fraction * c.distance, 1e-3);
        EXPECT_NEAR(h.normal.x, c.normalX, 1e-3);
        EXPECT_NEAR(h.point.x, c.pointX, 1e-3);
        // All three colliders were created without a Rigidbody2D.
        EXPECT_EQ(h.rigidbody, nullptr);
    }
}

TEST_F(QueryTest, RaycastAllListsEachColliderOnceNearestFirst) {
    std::vector<RaycastHit2D> hits;
    // The ray runs from -10 to 10 and enters the shapes at -6, 1.5 and 4.5. This order differs
    // from creation order, where the wall comes first.
    EXPECT_EQ(Physics2D::RaycastAll({-10, 0}, {1, 0}, hits, 20), 3);
    EXPECT_EQ(hits[0].collider, ball);
    EXPECT_EQ(hits[1].collider, water);
    EXPECT_EQ(hits[2].collider, wall);
}

TEST_F(QueryTest, CastsAndOverlaps) {
    // Zero-length circle cast inside the ball: the centre is the hit point.
    RaycastHit2D h = Physics2D::CircleCast({-5, 0.5f}, 0.12f, {1, 0}, 0);
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider, ball);
    EXPECT_NEAR(h.point.y, 0.5f, 1e-4);
    // Touching from outside: the closest point of the shape.
    h = Physics2D::CircleCast({-3.9f, 0}, 0.12f, {1, 0}, 0);
    ASSERT_TRUE(h);
    // The centre is 0.1 outside the circle's edge at -4, within the cast radius of 0.12, so the
    // point lies on the edge and not at the centre.
    EXPECT_NEAR(h.point.x, -4, 1e-3);
    // Swept circle stops short of the wall by its radius.
    Physics2D::queriesHitTriggers = false;
    h = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 10);
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider, wall);
    // The front face at 4.5 less the radius of 0.5 gives 4. The box below has the same half width
    // and stops at the same distance.
    EXPECT_NEAR(h.distance, 4.0f, 0.02f);
    h = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 10);
    ASSERT_TRUE(h);
    EXPECT_NEAR(h.distance, 4.0f, 0.02f);
    Physics2D::queriesHitTriggers = true;

    std::vector<Collider2D*> out;
    // The circle spans 2.4 to 4.6 and so reaches both the water's edge at 2.5 and the wall's at
    // 4.5.
    EXPECT_EQ(Physics2D::OverlapCircleAll({3.5f, 0}, 1.1f, out), 2);
    EXPECT_EQ(out[0], wall);  // creation order
    EXPECT_EQ(out[1], water);
    EXPECT_EQ(Physics2D::OverlapBox({-5, 0}, {0.2f, 0.2f}, 45), ball);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    // The collider asked about does not count as overlapping itself.
    EXPECT_EQ(Physics2D::OverlapCollider(water, {}, out), 0);
    // A collider enabled in this frame is seen at once.
    auto* probe = Ground({4, 0}, {2, 1});
    EXPECT_EQ(Physics2D::OverlapCollider(probe, {Physics2D::kAllLayers, false}, out), 1);
    EXPECT_EQ(out[0], wall);
}

}  // namespace
