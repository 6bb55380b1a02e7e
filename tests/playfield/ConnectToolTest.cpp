/*
 * Checks how a connecting tool ties two bodies, or one body and a fixed point, with a joint and a
 * drawn tool object. Links are made in three ways: from two cast hits and a release point, by a
 * finger dragged across the field, and from saved ids and anchors. The first two place a new tool
 * object on the field, while the restoring call works on a tool it is given. Each test counts the
 * joints on the first body and the objects placed, so a refused link must leave both numbers
 * unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/assets/Instantiator.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/RelativeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "tests/playfield/TouchFixture.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Joint2D;
using Platform::Vector2;

namespace {

class ConnectToolTest : public Testing::TouchFixture {
protected:
    /// A crate that floats where it is put.
    GameObject* Floating(Vector2 at) {
        // Choosing Wood replaces whatever item was chosen before, so the tests pick their tool
        // again after placing crates.
        Choose(ObjectID::Wood);
        field().SpawnItemAtPos(at);
        GameObject* g = LastPlaced();
        g->GetComponent<Platform::Rigidbody2D>()->SetGravityScale(0);
        return g;
    }
    // Leaves out relative joints, the type of the field's relativeJointHoldObject, so a crate held
    // by the finger is not taken for a linked one.
    std::vector<Joint2D*> Links(GameObject* g) {
        std::vector<Joint2D*> out;
        for (Joint2D* j : g->GetComponents<Joint2D>())
            if (!dynamic_cast<Platform::RelativeJoint2D*>(j)) out.push_back(j);
        return out;
    }
    // Null both when nothing was placed and when the last object is no tool, such as a crate.
    Testing::FakeToolConnect* LastTool() {
        GameObject* g = LastPlaced();
        return g ? g->GetComponent<Testing::FakeToolConnect>() : nullptr;
    }
    CastHit HitAt(Vector2 p) { return field().CheckCastObject(p); }
};

TEST_F(ConnectToolTest, ALinkNeedsMoreThanTheLeastDistanceAndOverEmptySpaceItTiesToTheReleasePoint) {
    field().ClickItem(CategoryItemType::Tool, ObjectID::Rope);
    struct Case {
        float distance;
        bool links;
    } cases[] = {{0.1f, false}, {0.15f, false}, {0.2f, true}};
    // Raised by 2 before each crate, which puts them at -4, -2 and 0, far enough apart for a cast
    // to meet only its own.
    float x = -6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // At y 0 the release points are exactly the distances apart.
        GameObject* a = Floating({x += 2, 0});
        field().ClickItem(CategoryItemType::Tool, ObjectID::Rope);
        CastHit start = HitAt({x, 0});
        ASSERT_TRUE(start);
        // Counted after the crate is placed, so the only possible increase is the tool object of a
        // successful link.
        size_t before = Placed();
        Vector2 release = start.point + Vector2{0, c.distance};
        // The empty second hit stands for a release over nothing. The distance must exceed the
        // least one: 0.15 still makes no link, 0.2 does.
        field().MakeConnection2Object(start, {}, release);
        ASSERT_EQ(Links(a).size(), c.links ? 1u : 0u);
        EXPECT_EQ(Placed(), before + (c.links ? 1 : 0));
        if (!c.links) continue;
        Joint2D* joint = Links(a)[0];
        // Without a second body the connected anchor is a world position, so it equals the release
        // point unchanged.
        EXPECT_EQ(joint->connectedBody(), nullptr);
        EXPECT_EQ(joint->connectedAnchor(), release);
        ASSERT_NE(LastTool(), nullptr);
        EXPECT_EQ(LastTool()->links, 1);
        EXPECT_EQ(LastTool()->fixedPos, (Platform::Vector3{release.x, release.y, 0}));
        ASSERT_TRUE(field().allObjects.back().id);
        EXPECT_EQ(*field().allObjects.back().id, VexaFramework::PrefabKey(ObjectID::Rope));
    }
    // Over the object the drag started on: no link.
    GameObject* a = Floating({4, 2});
    field().ClickItem(CategoryItemType::Tool, ObjectID::Rope);
    // The two hits are 0.4 apart, well over the least distance, so the refusal can only come from
    // both being on the same crate.
    CastHit start = HitAt({4 - 0.2f, 2});
    field().MakeConnection2Object(start, HitAt({4 + 0.2f, 2}), {4 + 0.2f, 2});
    EXPECT_TRUE(Links(a).empty());
    // Nor over another collider of that object: the two-collider crate, from its body to its half.
    Choose(ObjectID::BrickCube);
    field().SpawnItemAtPos({-4, 4});
    GameObject* twin = LastPlaced();
    twin->GetComponent<Platform::Rigidbody2D>()->SetGravityScale(0);
    field().ClickItem(CategoryItemType::Tool, ObjectID::Rope);
    size_t before = Placed();
    CastHit body = HitAt({-4.1f, 4}), half = HitAt({-3.4f, 4});
    ASSERT_TRUE(body && half);
    // Makes sure the casts really met two different colliders. Otherwise the test would repeat the
    // single-collider case above, and a comparison by collider instead of by object would go
    // unnoticed.
    ASSERT_NE(body.Get(), half.Get());
    field().MakeConnection2Object(body, half, {-3.4f, 4});
    EXPECT_TRUE(Links(twin).empty());
    EXPECT_EQ(Placed(), before);
}

TEST_F(ConnectToolTest, EachToolAddsItsJointWithTheBreakLimitsOfItsRowAndSpawnsItsTemplate) {
    // Each tool gets a template with a name of its own, so the name of the spawned object later
    // tells which template was used.
    for (auto [prefab, name] :
         {std::pair{PrefabName::Rope, "RopeLink"}, std::pair{PrefabName::WoodLath, "LathLink"},
          std::pair{PrefabName::SteelBar, "BarLink"}, std::pair{PrefabName::SpringSpiral, "SpringLink"},
          std::pair{PrefabName::Elastic, "ElasticLink"}}) {
        std::string path = std::string("Tests/") + name;
        Put(path, std::string(R"({"name": ")") + name + R"(", "components": [{"type": "FakeToolConnect"}]})");
        UseTemplate(prefab, path);
    }
    // The invisible lath draws nothing: it has a template of its own, its row's.
    Put("Tests/InvisibleLink", R"({"name": "InvisibleLink", "components": [{"type": "FakeToolConnect"}]})");
    // Registered under the item's id instead of a PrefabName. Its joint has the same limits as the
    // steel bar's, so only the drawn object tells the two apart.
    UseTemplate(ObjectID::InvisibleSteelLath, "Tests/InvisibleLink");
    // Rope, laths and bar use a distance joint, spring and elastic a spring joint. For the rope
    // only the greatest distance is limited, so its ends may come closer. An infinite torque means
    // the link cannot break by turning. The frequency is read for the spring rows alone.
    struct Case {
        ObjectID tool;
        bool spring;
        bool maxDistanceOnly;
        float frequency;
        float breakForce, breakTorque;
        const char* drawnBy;
    } cases[] = {
        {ObjectID::Rope, false, true, 0, 2000, INFINITY, "RopeLink"},
        {ObjectID::WoodLath, false, false, 0, 1500, 1500, "LathLink"},
        {ObjectID::SteelBar, false, false, 0, 6000, 6000, "BarLink"},
        {ObjectID::InvisibleSteelLath, false, false, 0, 6000, 6000, "InvisibleLink"},
        {ObjectID::Spring, true, false, 1, 2500, INFINITY, "SpringLink"},
        {ObjectID::Elastic, true, false, 1.5f, 1500, INFINITY, "ElasticLink"},
    };
    // Each pair takes a stretch of 2.5, its second crate 1 to the right, so neighbouring pairs
    // stay 1.5 apart from crate centre to crate centre.
    float x = -8;
    for (const Case& c : cases) {
        SCOPED_TRACE(VexaFramework::EnumName(c.tool));
        GameObject* a = Floating({x += 2.5f, 2});
        GameObject* b = Floating({x + 1, 2.5f});
        field().ClickItem(CategoryItemType::Tool, c.tool);
        // Crate b sits at (x + 1, 2.5), so this hit lies 0.1 right of and 0.1 above its centre.
        // That is the connected anchor expected below.
        CastHit onB = HitAt({x + 1.1f, 2.6f});
        field().MakeConnection2Object(HitAt({x, 2}), onB, {x + 1.1f, 2.6f});
        ASSERT_EQ(Links(a).size(), 1u);
        Joint2D* joint = Links(a)[0];
        EXPECT_EQ(joint->connectedBody(), b->GetComponent<Platform::Rigidbody2D>());
        EXPECT_NEAR(joint->connectedAnchor().x, 0.1f, 1e-3f);  // the hit point, in b's own space
        EXPECT_NEAR(joint->connectedAnchor().y, 0.1f, 1e-3f);
        EXPECT_TRUE(joint->enableCollision());
        EXPECT_EQ(joint->breakForce(), c.breakForce);
        EXPECT_EQ(joint->breakTorque(), c.breakTorque);
        if (c.spring) {
            auto* spring = dynamic_cast<Platform::SpringJoint2D*>(joint);
            ASSERT_NE(spring, nullptr);
            EXPECT_FLOAT_EQ(spring->frequency(), c.frequency);
            EXPECT_FLOAT_EQ(spring->dampingRatio(), 1);
        } else {
            auto* distance = dynamic_cast<Platform::DistanceJoint2D*>(joint);
            ASSERT_NE(distance, nullptr);
            EXPECT_EQ(distance->maxDistanceOnly(), c.maxDistanceOnly);
        }
        GameObject* tool = LastPlaced();
        // A match at position 0 means the name starts with the template's name; anything appended
        // to it on spawning is accepted.
        EXPECT_EQ(tool->name.rfind(c.drawnBy, 0), 0u) << tool->name;
        EXPECT_EQ(tool->GetComponent<Testing::FakeToolConnect>()->second, b->transform());
    }
}

// Runs the whole gesture through touch input. The press shows the preview line, the moves stretch
// it and highlight the crate under the finger, and the release makes the link and clears up both.
TEST_F(ConnectToolTest, TheToolIsDrawnFromObjectToObjectByTheFingerAndLinksThemAtRelease) {
    GameObject* a = Floating({-1, 2});
    GameObject* b = Floating({1, 2});
    field().ClickItem(CategoryItemType::Tool, ObjectID::Spring);
    Down({-1, 2});
    Platform::Transform* line = field().lineConnectPreview.Get();
    ASSERT_NE(line, nullptr);
    MoveTo({0, 2});
    EXPECT_NEAR(line->localScale().x, 1, 1e-3f);  // one unit long, to the finger
    MoveTo({1, 2});
    // The line's x scale is its length in units: from -1 to 1 is 2.
    EXPECT_NEAR(line->localScale().x, 2, 1e-3f);
    auto* bBase = b->GetComponent<BaseObjectController>();
    EXPECT_TRUE(bBase->goHighlight->activeSelf());  // offered as the other end
    Up({1, 2});
    EXPECT_FALSE(line->gameObject()->activeSelf());  // back in its pool
    EXPECT_FALSE(bBase->goHighlight->activeSelf());
    EXPECT_FALSE(a->GetComponent<BaseObjectController>()->goHighlight->activeSelf());
    ASSERT_EQ(Links(a).size(), 1u);
    EXPECT_EQ(Links(a)[0]->connectedBody(), b->GetComponent<Platform::Rigidbody2D>());
    // Dragging with a tool must not leave the crate attached to the finger.
    EXPECT_FALSE(field().relativeJointHoldObject);
}

TEST_F(ConnectToolTest, ASavedLinkIsRestoredWithItsAnchorsWithoutSpawningOrRegistering) {
    GameObject* a = Floating({-1, 2});
    GameObject* b = Floating({1, 2});
    GameObject* tool = Platform::Instantiator::Instantiate("Tests/Tool");
    // Taken after the tool is made by hand, so any difference at the end would come from the
    // restoring calls.
    size_t before = Placed();
    // Both anchors are given in the bodies' own spaces and used as they are, without a cast. The
    // last argument, the fixed point, plays no part when there is a second transform.
    field().MakeConnection2Object(ObjectID::Elastic, tool, a->transform(), b->transform(), {0.1f, 0}, {-0.1f, 0.2f},
                                  {});
    ASSERT_EQ(Links(a).size(), 1u);
    EXPECT_EQ(Links(a)[0]->anchor(), (Vector2{0.1f, 0}));
    EXPECT_EQ(Links(a)[0]->connectedAnchor(), (Vector2{-0.1f, 0.2f}));
    EXPECT_EQ(Links(a)[0]->connectedBody(), b->GetComponent<Platform::Rigidbody2D>());
    EXPECT_EQ(tool->GetComponent<Testing::FakeToolConnect>()->links, 1);
    // With no second transform the fixed point takes over: (5, 6) becomes the connected anchor in
    // the world and the tool's fixedPos, and the empty anchor is not used.
    field().MakeConnection2Object(ObjectID::WoodLath, tool, b->transform(), nullptr, {}, {}, {5, 6});
    ASSERT_EQ(Links(b).size(), 1u);
    EXPECT_EQ(Links(b)[0]->connectedBody(), nullptr);
    EXPECT_EQ(Links(b)[0]->connectedAnchor(), (Vector2{5, 6}));
    EXPECT_EQ(tool->GetComponent<Testing::FakeToolConnect>()->fixedPos, (Platform::Vector3{5, 6, 0}));
    // An id that is no connecting tool is ignored, so a keeps the one joint from the first call.
    field().MakeConnection2Object(ObjectID::Wood, tool, a->transform(), nullptr, {}, {}, {});  // not a tool
    EXPECT_EQ(Links(a).size(), 1u);
    EXPECT_EQ(Placed(), before);
}

}  // namespace
