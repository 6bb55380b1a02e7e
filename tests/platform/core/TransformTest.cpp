/*
 * Builds small GameObject hierarchies and compares local values with the world values derived from
 * them. A world position comes from scaling, rotating and then translating by the parent, and the
 * setters for world values work that chain backwards. Float results are compared with tolerances,
 * while tree structure is compared by exact pointer and index. The engine fixture provides the
 * engine in which the objects are created.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

class TransformTest : public Testing::EngineFixture {};

TEST_F(TransformTest, WorldPoseThroughParents) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", root);
    root->transform()->SetLocalPosition({1, 2, 0});
    root->transform()->SetLocalEulerAngles({0, 0, 90});
    root->transform()->SetLocalScale({2, 2, 1});
    child->transform()->SetLocalPosition({1, 0, 0});
    // The child's (1, 0) is doubled to (2, 0), turned by 90 degrees to (0, 2) and moved by (1, 2),
    // which gives (1, 4).
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    EXPECT_NEAR(child->transform()->rotationZ(), 90, 1e-5);
    EXPECT_NEAR(child->transform()->lossyScale().x, 2, 1e-6);
    child->transform()->SetPosition({0, 0, 0});
    EXPECT_NEAR(child->transform()->position().x, 0, 1e-5);
    EXPECT_NEAR(child->transform()->position().y, 0, 1e-5);
    Vector3 back = child->transform()->InverseTransformPoint(child->transform()->TransformPoint({0.3f, -0.7f, 0}));
    EXPECT_NEAR(back.x, 0.3f, 1e-5);
    EXPECT_NEAR(back.y, -0.7f, 1e-5);
}

TEST_F(TransformTest, MirroringMovesPointsButNotTheRotation) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", root);
    root->transform()->SetLocalScale({-1, 1, 1});
    child->transform()->SetLocalPosition({1, 0, 0});
    child->transform()->SetLocalRotationZ(30);
    EXPECT_NEAR(child->transform()->position().x, -1, 1e-5);
    // The mirrored x scale flips the position, but the angle stays 30 and does not become 150.
    EXPECT_NEAR(child->transform()->rotationZ(), 30, 1e-5);
    EXPECT_NEAR(child->transform()->right().x, std::cos(ToRadians(30)), 1e-5);
    EXPECT_NEAR(child->transform()->lossyScale().x, -1, 1e-6);
}

TEST_F(TransformTest, EulerAnglesReadBackWrapped) {
    auto* go = GameObject::Create("a");
    go->transform()->SetLocalEulerAngles({0, 0, -90});
    // Angles read back between 0 and 360: -90 + 360 is 270, and 725 - 720 is 5.
    EXPECT_NEAR(go->transform()->eulerAngles().z, 270, 1e-4);
    go->transform()->SetLocalEulerAngles({0, 0, 725});
    EXPECT_NEAR(go->transform()->eulerAngles().z, 5, 1e-3);
}

TEST_F(TransformTest, ReparentKeepsWorldPoseOrLocalValues) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    b->transform()->SetLocalPosition({5, 0, 0});
    b->transform()->SetLocalScale({2, 2, 1});
    auto* c = GameObject::Create("c");
    c->transform()->SetLocalPosition({1, 1, 0});
    c->transform()->SetParent(b->transform(), true);
    // Keeping the world pose rewrites the local values: x becomes (1 - 5) / 2 = -2 and the scale
    // becomes 1 / 2.
    EXPECT_NEAR(c->transform()->position().x, 1, 1e-5);
    EXPECT_NEAR(c->transform()->lossyScale().x, 1, 1e-5);
    c->transform()->SetParent(a->transform(), false);
    // With false the local -2 is carried over unchanged, so this also confirms the value computed
    // by the first reparenting.
    EXPECT_NEAR(c->transform()->localPosition().x, -2, 1e-5);
    EXPECT_EQ(a->transform()->Find("c"), c->transform());
    EXPECT_EQ(b->childCount(), 0);
}

TEST_F(TransformTest, SiblingOrderAndSearch) {
    auto* root = GameObject::Create("root");
    auto* x = GameObject::Create("x", root);
    auto* y = GameObject::Create("y", root);
    auto* deep = GameObject::Create("pointHandHold", y);
    EXPECT_EQ(y->siblingIndex(), 1);
    // Moving y to 0 shifts x to 1; the next call swaps them back.
    y->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), y);
    x->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), x);
    // FindDeep takes a bare name and looks below the direct children, whereas Find follows a path
    // with one name per level.
    EXPECT_EQ(root->FindDeep("pointHandHold"), deep);
    EXPECT_EQ(root->transform()->Find("y/pointHandHold"), deep->transform());
    EXPECT_EQ(root->transform()->Find("nope"), nullptr);
}

}  // namespace
