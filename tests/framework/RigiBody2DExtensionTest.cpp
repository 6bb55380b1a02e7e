#include <gtest/gtest.h>

#include "framework/RigiBody2DExtension.h"
#include "framework/UltilsFuntion.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace VexaFramework;
using Platform::ForceMode2D;
using Platform::Vector2;

namespace {

class RigiBody2DExtensionTest : public Testing::PhysicsFixture {
protected:
    // Gravity off: the velocity after an impulse shows the push alone (mass 1 boxes).
    Vector2 PushAt(Vector2 at) {
        auto* body = Box(at);
        body->SetGravityScale(0);
        body->SetMass(1);
        RigiBody2DExtension::AddExplosionForce(body, 10, 4, {0, 0}, {0, 1}, ForceMode2D::Impulse);
        return body->velocity();
    }
};

TEST_F(RigiBody2DExtensionTest, PushFallsLinearlyAndUpwardTermAlwaysApplies) {
    struct Case {
        Vector2 at, velocity;
    };
    const Case cases[] = {
        {{2, 0}, {5, 1}},  // half the radius: half the force
        {{4, 0}, {0, 1}},  // at the radius: upward term only
        {{9, 0}, {0, 1}},  // beyond it too
        {{0, 0}, {0, 1}},  // at the centre there is no direction
        {{0, -1}, {0, -6.5f}},
    };
    for (const auto& c : cases) {
        Vector2 v = PushAt(c.at);
        EXPECT_NEAR(v.x, c.velocity.x, 1e-4) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(v.y, c.velocity.y, 1e-4) << c.at.x << "," << c.at.y;
    }
}

TEST_F(RigiBody2DExtensionTest, BodyTypesOfActiveChildren) {
    auto* root = Box({0, 0}, {1, 1}, "root");
    auto* child = Box({0, 2}, {1, 1}, "child", root->gameObject());
    auto* off = Box({0, 4}, {1, 1}, "off", root->gameObject());
    off->gameObject()->SetActive(false);
    UltilsFuntion::SetRigibody2DTypeChilds(root->gameObject(), Platform::RigidbodyType2D::Kinematic);
    EXPECT_TRUE(root->isKinematic());
    EXPECT_TRUE(child->isKinematic());
    EXPECT_FALSE(off->isKinematic());
}

}  // namespace
