/*
 * Checks transform lookup, partial edits and look-at rotation, along with the vector, colour and
 * component helpers they rest on, against hand-worked results. Each fixture test builds its own
 * small hierarchy through GameObject::Create, calls a helper on it and reads the transform back,
 * so no test depends on another's objects. The look-at results are checked twice, once against a
 * table of angles and once by turning the axis with Turn, which shares no code with the helpers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/GameobjectExtension.h"
#include "framework/OtherExtension.h"
#include "framework/TransformExtension.h"
#include "framework/VectorExtension.h"
#include "platform/core/GameObject.h"
#include "tests/support/EngineFixture.h"

using namespace VexaFramework;
using Platform::GameObject;

namespace {

class TransformExtensionTest : public Testing::EngineFixture {};

// NaN marks a member to be left as it is. It compares unequal even to itself, so a helper can find
// it with isnan but not with ==.
const float kKeep = std::nanf("");

TEST_F(TransformExtensionTest, DirectChildWinsThenSubtreesInChildOrder) {
    auto* parent = GameObject::Create("parent");
    auto* a = GameObject::Create("A", parent);
    GameObject::Create("X", a);
    auto* b = GameObject::Create("X", parent);
    // The X under A was created first and lies in the first subtree, yet the direct child wins. A
    // plain depth-first walk would return the other one.
    EXPECT_EQ(TransformExtension::FindTransformRecursive(parent->transform(), "X"), b->transform());

    auto* p2 = GameObject::Create("p2");
    auto* a2 = GameObject::Create("A", p2);
    auto* deep = GameObject::Create("X", GameObject::Create("mid", a2));
    auto* b2 = GameObject::Create("B", p2);
    GameObject::Create("X", b2);
    // No direct child matches here, so A's whole subtree is searched before B's. The X three
    // levels down under A beats the one two levels down under B, which a breadth-first search
    // would have returned.
    EXPECT_EQ(TransformExtension::FindTransformRecursive(p2->transform(), "X"), deep->transform());
    // Names match by exact case, and the starting transform is not itself a candidate.
    EXPECT_EQ(TransformExtension::FindTransformRecursive(p2->transform(), "x"), nullptr);
    EXPECT_EQ(TransformExtension::FindTransformRecursive(p2->transform(), "p2"), nullptr);
}

TEST_F(TransformExtensionTest, PathsAndParents) {
    auto* top = GameObject::Create("top");
    auto* arm = GameObject::Create("Arm", top);
    auto* hand = GameObject::Create("Hand", arm);
    // The path is relative to the starting transform, whose own name is not part of it.
    EXPECT_EQ(TransformExtension::FindTransformWithPath(top->transform(), "Arm/Hand"), hand->transform());
    EXPECT_EQ(TransformExtension::FindTransformWithPath(top->transform(), "Nope/Hand"), nullptr);
    // Each path step looks at direct children only, so a grandchild's bare name finds nothing.
    EXPECT_EQ(TransformExtension::FindTransformWithPath(top->transform(), "Hand"), nullptr);
    EXPECT_EQ(TransformExtension::FindParentRecursive(hand->transform(), "top"), top->transform());
    // The upward search begins at the parent, so an object never finds itself.
    EXPECT_EQ(TransformExtension::FindParentRecursive(hand->transform(), "Hand"), nullptr);
}

TEST_F(TransformExtensionTest, NaNKeepsAMember) {
    auto* g = GameObject::Create("g");
    g->transform()->SetLocalScale({3, 4, 5});
    TransformExtension::ChangeLocalScale(g->transform(), kKeep, 2, kKeep);
    EXPECT_EQ(g->transform()->localScale(), (Platform::Vector3{3, 2, 5}));
    TransformExtension::ChangePosition(g->transform(), 7, kKeep, kKeep);
    EXPECT_FLOAT_EQ(g->transform()->position().x, 7);
    // y was kept at the origin where the new object started.
    EXPECT_FLOAT_EQ(g->transform()->position().y, 0);

    auto* parent = GameObject::Create("parent");
    parent->transform()->SetLocalScale({2, 4, 1});
    auto* child = GameObject::Create("child", parent);
    // A world scale of 1 under a parent scaled by 2 needs a local scale of 1 / 2 = 0.5. The kept y
    // stays at its local 1 and is not recomputed from the parent's 4.
    TransformExtension::ChangeWorldScale(child->transform(), 1, kKeep, kKeep);
    EXPECT_FLOAT_EQ(child->transform()->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(child->transform()->localScale().y, 1);

    EXPECT_EQ(VectorExtension::ChangeMember(Platform::Vector2{1, 2}, kKeep, 5), (Platform::Vector2{1, 5}));
    // The length 0.5 is below 2, so the vector is stretched by 4 along its own direction. The zero
    // vector has no direction to stretch along and has to come back as zero, not as NaN from a
    // division by its length.
    EXPECT_EQ(VectorExtension::ClaimMinMagnitude(Platform::Vector2{0.5f, 0}, 2), (Platform::Vector2{2, 0}));
    EXPECT_EQ(VectorExtension::ClaimMinMagnitude(Platform::Vector2{}, 2), (Platform::Vector2{}));
}

TEST_F(TransformExtensionTest, PointsItsAxisAtTheTarget) {
    auto* g = GameObject::Create("g");
    g->transform()->SetPosition({1, 1, 0});
    // From (1, 1) to (1, 3) the difference is (0, 2), which lies at 90 degrees from +x.
    TransformExtension::LookAtPivotX(g->transform(), Platform::Vector2{1, 3});
    EXPECT_NEAR(g->transform()->rotationZ(), 90, 1e-4);
    // The difference is now (-1, 0), so the object's up vector must end on -x.
    TransformExtension::LookAtPivotY(g->transform(), Platform::Vector2{0, 1});
    EXPECT_NEAR(g->transform()->up().x, -1, 1e-5);
}

// Applies Euler angles (z, then x, then y) to a vector, independently of the code under test.
Platform::Vector3 Turn(Platform::Vector3 e, Platform::Vector3 v) {
    // Degrees to radians, since the standard functions take radians.
    const double r = 3.14159265358979 / 180;
    double cx = std::cos(e.x * r), sx = std::sin(e.x * r), cy = std::cos(e.y * r), sy = std::sin(e.y * r),
           cz = std::cos(e.z * r), sz = std::sin(e.z * r);
    // Each turn works on the result of the one before, so the three lines cannot be reordered.
    // With e.y = 90 the z axis (0, 0, 1) passes the first two unchanged and the third takes it to
    // (1, 0, 0).
    double x = cz * v.x - sz * v.y, y = sz * v.x + cz * v.y, z = v.z;  // about z
    double y2 = cx * y - sx * z, z2 = sx * y + cx * z;                 // about x
    double x3 = cy * x + sy * z2, z3 = -sy * x + cy * z2;              // about y
    return {static_cast<float>(x3), static_cast<float>(y2), static_cast<float>(z3)};
}

TEST_F(TransformExtensionTest, ThreeDimensionalFormsPointTheirAxisAlongTheWholeDifference) {
    using V = Platform::Vector3;
    // The values double as indices into axes below, so both must keep the same order.
    enum Form { X, Y, Z };
    // The target is a world point, not a direction. With the object at (1, 1, 0), target {1, 1, 2}
    // means the direction (0, 0, 2), and x reaches it by 270 degrees about y.
    struct Case {
        Form form;
        V target, euler;
    } cases[] = {
        {X, {3, 1, 0}, {0, 0, 0}},                                 // already along x
        {X, {1, 3, 0}, {0, 0, 90}},                                // in the plane: as the 2D form
        {X, {1, 1, 2}, {0, 270, 0}},                               // out of the plane: about y
        {X, {-1, 1, 0}, {0, 0, 180}},                              // straight against x: half a round about z
        {Y, {1, 1, 5}, {90, 0, 0}},                                // y towards +z: about x
        {Y, {0, 1, 0}, {0, 0, 90}},                                // y towards -x
        {Z, {1, 1, 4}, {0, 0, 0}},    {Z, {2, 1, 0}, {0, 90, 0}},  // z towards +x
        {Z, {1, 1, -3}, {0, 180, 0}},                              // straight against z: half a round about y
    };
    V axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const Case& c : cases) {
        auto* g = GameObject::Create("g");
        g->transform()->SetPosition({1, 1, 0});
        if (c.form == X) TransformExtension::LookAtPivotX(g->transform(), c.target);
        if (c.form == Y) TransformExtension::LookAtPivotY(g->transform(), c.target);
        if (c.form == Z) TransformExtension::LookAtPivotZ(g->transform(), c.target);
        // Angles read back are expected in the 0 to 360 form, hence 270 in the table and not -90.
        V e = g->transform()->eulerAngles();
        EXPECT_NEAR(e.x, c.euler.x, 1e-3) << c.form << " " << c.target.x << "," << c.target.y << "," << c.target.z;
        EXPECT_NEAR(e.y, c.euler.y, 1e-3) << c.form << " " << c.target.z;
        EXPECT_NEAR(e.z, c.euler.z, 1e-3) << c.form << " " << c.target.z;
        // Whatever the angles, the axis lands on the direction.
        V d{c.target.x - 1, c.target.y - 1, c.target.z};
        // No target in the table equals the object's position, so the length is never zero.
        float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        V turned = Turn(e, axes[c.form]);
        EXPECT_NEAR(turned.x, d.x / len, 1e-4);
        EXPECT_NEAR(turned.y, d.y / len, 1e-4);
        EXPECT_NEAR(turned.z, d.z / len, 1e-4);
    }
    // A target at the object's own position leaves the angles alone.
    auto* g = GameObject::Create("g");
    g->transform()->SetEulerAngles({10, 20, 30});
    // A difference of 0.000001 counts as none. Were it taken as a direction, z would already point
    // along it and the angles would be reset to zero, losing the 30.
    TransformExtension::LookAtPivotZ(g->transform(), V{0, 0, 0.000001f});
    EXPECT_NEAR(g->transform()->eulerAngles().z, 30, 1e-4);
}

// Carries no behaviour, so counting its instances shows just what the removal helpers did.
struct Marker : Platform::Component {};

TEST_F(TransformExtensionTest, RemovesComponentsByKind) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", root);
    root->AddComponent<Marker>();
    root->AddComponent<Marker>();
    child->AddComponent<Marker>();
    // Takes one of the two Markers on root, not both. The count is read after a Step, which gives
    // a deferred removal time to finish.
    GameobjectExtension::RemoveComponent<Marker>(root);
    Step();
    EXPECT_EQ(root->GetComponents<Marker>().size(), 1u);
    // One Marker is left on root and one on child; both have to go.
    GameobjectExtension::RemoveComponentsInchildren<Marker>(root);
    Step();
    EXPECT_TRUE(root->GetComponentsInChildren<Marker>().empty());
}

TEST(OtherExtensionTest, ChannelsOutsideTheirRangeKeep) {
    Platform::Color32 c{10, 20, 30, 40};
    // For byte channels -1 means keep, because 0 is a real value: alpha goes from 40 to 0.
    EXPECT_EQ(OtherExtension::ChangeMember(c, -1, 255, -1, 0), (Platform::Color32{10, 255, 30, 0}));
    Platform::Color f{0.1f, 0.2f, 0.3f, 0.4f};
    // NaN and 1.5 both lie outside 0 to 1 and keep their channels, while the limits 0 and 1
    // themselves are written.
    EXPECT_EQ(OtherExtension::ChangeMember(f, std::nanf(""), 1.0f, 1.5f, 0.0f),
              (Platform::Color{0.1f, 1.0f, 0.3f, 0.0f}));
}

}  // namespace
