#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "tests/weapons/WeaponsFixture.h"
#include "weapons/BulletJavelinController.h"
#include "weapons/JavelinController.h"

using namespace Tumbleworks;

namespace {

class JavelinTest : public Testing::WeaponsFixture {};

// The cone: down to y / x = -0.3 below the barrel line, barely above it, never on it or behind.
TEST_F(JavelinTest, Cone) {
    const float up1 = std::tan(1.0f * 3.14159265f / 180);
    struct Case {
        float x, y;
        bool in;
    } cases[] = {{1, -0.29f, true}, {1, -0.31f, false}, {1, 0, false},     {1, up1, false},
                 {1, 0.001f, true}, {-1, -0.1f, false}, {0, -0.1f, false}, {5, -1.4f, true}};
    for (const Case& c : cases) EXPECT_EQ(JavelinController::InCone(c.x, c.y), c.in) << c.x << ", " << c.y;
}

// A body just below the barrel line locks: the laser shows, as long as the distance (negated
// facing left); with nothing in the cone the laser goes.
TEST_F(JavelinTest, LockAndLaser) {
    auto* gun = Gun<JavelinController>(ObjectID::Javelin);
    ASSERT_NE(gun, nullptr);
    EXPECT_FLOAT_EQ(gun->radiusScan, 14);
    ASSERT_TRUE(gun->trLaser);
    EXPECT_FALSE(gun->trLaser->gameObject()->activeSelf());
    auto* probe = Probe(5, 40 - 0.5f, 0.4f, 0.4f);
    probe->gameObject()->SetLayer(gun->gameObject()->layer());
    Seconds(0.1f);
    ASSERT_EQ(gun->trTarget.Get(), probe->transform());
    EXPECT_TRUE(gun->trLaser->gameObject()->activeSelf());
    Platform::Vector3 a = gun->trLaser->position(), b = probe->transform()->position();
    float distance = std::hypot(b.x - a.x, b.y - a.y);
    EXPECT_NEAR(gun->trLaser->localScale().x, distance, 1e-3);

    gun->Active();
    auto* missile = gun->bulletSpawnTemp.Get();
    ASSERT_NE(missile, nullptr);
    EXPECT_NE(missile->GetComponent<BulletJavelinController>(), nullptr);
    EXPECT_EQ(gun->shotsFired(), 1);

    probe->transform()->SetPosition({5, 41, 0});  // above the line
    Seconds(0.1f);
    EXPECT_FALSE(gun->trTarget);
    EXPECT_FALSE(gun->trLaser->gameObject()->activeSelf());

    gun->Flip();
    probe->transform()->SetPosition({-5, 40 - 0.5f, 0});
    Seconds(0.1f);
    ASSERT_EQ(gun->trTarget.Get(), probe->transform());
    EXPECT_LT(gun->trLaser->localScale().x, 0) << "negated facing left";
}

}  // namespace
