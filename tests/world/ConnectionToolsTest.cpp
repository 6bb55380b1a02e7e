/*
 * Ties floating boxes together with the connection tools and checks the link, its drawing, its
 * group test and its saved form. A test builds boxes, lets Tie play the drag through the
 * playfield, then reads the tool it returns. Tie finds boxes by position, so they must stand at
 * the given points before the call. Tools record their rest length at tying, which is why the
 * tests move a box only afterwards. Shape updates are called directly after such a move, with no
 * frame between in which the link could change the distance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/RelativeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "playfield/ModelObjectData.h"
#include "tests/playfield/MaterialFixture.h"
#include "world/BaseRopeController.h"
#include "world/ElasticController.h"
#include "world/SpringSpiral.h"
#include "world/ToolFixedDistanceController.h"

using namespace Tumbleworks;
using Platform::GameObject;
using Platform::Joint2D;
using Platform::Vector2;

namespace {

/// Wooden boxes floating high in the sky (gravity off) tied by the real tool templates, as a
/// drag from one box to another (or to empty space) ties them.
class ConnectionToolsTest : public Testing::MaterialFixture {
protected:
    GameObject* Box(Vector2 at) {
        auto* base = Make<BaseObjectController>(ObjectID::Wood, at);
        EXPECT_NE(base, nullptr);
        GameObject* g = base->gameObject();
        // Without gravity a box keeps its place, so a change of distance comes from the link or
        // from what the test itself does.
        g->GetComponent<Platform::Rigidbody2D>()->SetGravityScale(0);
        return g;
    }
    /// Ties a (at its point pa) to b (at pb), or to the world point pb when b is null; the tool.
    template <class T>
    T* Tie(ObjectID tool, Vector2 pa, Vector2 pb, bool toObject = true) {
        // The chosen item decides which tool the connection below creates, so it must be clicked
        // first.
        field().ClickItem(CategoryItemType::Tool, tool);
        size_t before = field().allObjects.size();
        // An empty CastHit stands for a drag that ends on nothing; pb then serves as the fixed
        // world point.
        field().MakeConnection2Object(field().CheckCastObject(pa), toObject ? field().CheckCastObject(pb) : CastHit{},
                                      pb);
        EXPECT_EQ(field().allObjects.size(), before + 1);
        // Relies on the playfield adding the new tool at the end of its list. The result is null
        // when that object has no T, so callers assert on it.
        GameObject* g = field().allObjects.back().object.Get();
        return g ? g->GetComponent<T>() : nullptr;
    }
    static std::vector<Joint2D*> Links(GameObject* g) {
        std::vector<Joint2D*> out;
        // Relative joints are left out, so the result counts only the other kinds of joint on the
        // object.
        for (Joint2D* j : g->GetComponents<Joint2D>())
            if (!dynamic_cast<Platform::RelativeJoint2D*>(j)) out.push_back(j);
        return out;
    }
    bool Registered(const GameObject* g) {
        for (const auto& e : field().allObjects)
            if (e.object.Get() == g) return true;
        return false;
    }
    /// How far the middle of the drawn line hangs below the straight chord.
    static float Sag(const BaseRopeController& rope) {
        const Platform::LineRenderer* line = rope.ropeLine.Get();
        // The middle point is index n / 2, which is exact for an odd count. Ends at height 40 with
        // a middle at 39.5 give a sag of 0.5; a straight line gives 0.
        int n = line->positionCount();
        Platform::Vector3 a = line->GetPosition(0), b = line->GetPosition(n - 1), m = line->GetPosition(n / 2);
        return (a.y + b.y) / 2 - m.y;
    }
    static void Move(GameObject* g, Vector2 to) {
        // Body and transform are both set, so code that reads either one sees the new place
        // without waiting for a physics step.
        g->GetComponent<Platform::Rigidbody2D>()->SetPosition(to);
        g->transform()->SetPosition({to.x, to.y, 0});
    }
    ModelObjectData none;
};

TEST_F(ConnectionToolsTest, ARopeIsStraightWhenStretchedAndSagsDownByItsCurveWhenSlack) {
    // The rows cover stretched, exactly at rest, and twice half slack. The sags are later read by
    // row number, so a new row belongs at the end.
    struct Case {
        float restLength;
        float distance;  // between the ends when drawn
    } cases[] = {{2, 2.5f}, {2, 2}, {2, 1}, {4, 2}};
    float x = -20;
    std::vector<float> sags;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.restLength << " at " << c.distance);
        // The pairs start at -12, -4, 4 and 12. The longest rope spans 4, so neighbouring pairs
        // never overlap and each cast finds its own box.
        x += 8;
        GameObject* a = Box({x, 40});
        GameObject* b = Box({x + c.restLength, 40});
        auto* rope = Tie<BaseRopeController>(ObjectID::Rope, {x, 40}, {x + c.restLength, 40});
        ASSERT_NE(rope, nullptr);
        EXPECT_NEAR(rope->defLengthRope, c.restLength, 1e-3f);
        Move(b, {x + c.distance, 40});
        rope->UpdateRopeShape();
        // Slack is the unused share of the rest length: (2 - 1) / 2 and (4 - 2) / 4 are both 0.5,
        // so the last two rows read the curve at the same place.
        float slack = (c.restLength - c.distance) / c.restLength;
        // At its middle a cubic gives each inner point a weight of 3/8, together 0.75, which is
        // the second factor. At slack 0.5 with curve value k, length 2 sags 1.125 k and length 4
        // sags 2.25 k.
        float expected = c.distance > c.restLength
                             ? 0
                             // the middle of a cubic whose two inner points drop by 0.75 L k
                             : 0.75f * 0.75f * c.restLength * rope->curveDeltaLength.Evaluate(slack);
        EXPECT_NEAR(Sag(*rope), expected, 2e-3f);
        EXPECT_EQ(rope->trPoint1.Get(), a->transform());
        sags.push_back(Sag(*rope));
    }
    EXPECT_GT(sags[1], 0) << "at exactly its rest length a rope is slack";
    EXPECT_NEAR(sags[3], 2 * sags[2], 2e-3f) << "at equal slack, twice the length hangs twice as low";
}

TEST_F(ConnectionToolsTest, AnElasticPullsOnlyWhileStretched) {
    Box({0, 40});
    GameObject* b = Box({2, 40});
    auto* elastic = Tie<ElasticController>(ObjectID::Elastic, {0, 40}, {2, 40});
    ASSERT_NE(elastic, nullptr);
    Joint2D* joint = elastic->jointConnect.Get();
    ASSERT_NE(dynamic_cast<Platform::SpringJoint2D*>(joint), nullptr);
    // The elastic was tied at length 2, so at 1.5 it is slack. A spring joint left enabled would
    // push the boxes apart towards its length.
    Move(b, {1.5f, 40});
    Frames(2);
    EXPECT_FALSE(joint->enabled()) << "slack: no push";
    EXPECT_NEAR(b->transform()->position().x, 1.5f, 0.05f);
    // Now 1.5 longer than at rest, so the joint has to come back on. The first box is free as well
    // and may move, hence only a loose bound on the second.
    Move(b, {3.5f, 40});
    Frames(2);
    EXPECT_TRUE(joint->enabled());
    Frames(60);
    EXPECT_LT(b->transform()->position().x, 3.3f) << "pulled back";
}

TEST_F(ConnectionToolsTest, ABrokenOrRemovedLinkEndsTheToolAndUndoFreesBothBodies) {
    GameObject* a = Box({0, 40});
    Box({1.5f, 40});
    auto* rope = Tie<BaseRopeController>(ObjectID::Rope, {0, 40}, {1.5f, 40});
    ASSERT_NE(rope, nullptr);
    GameObject* tool = rope->gameObject();
    // With almost no strength left, the joint gives way as soon as the first box moves off to the
    // left and pulls the rope tight.
    rope->jointConnect->SetBreakForce(0.0001f);
    a->GetComponent<Platform::Rigidbody2D>()->SetVelocity({-5, 0});
    Frames(3);
    EXPECT_FALSE(tool->activeInHierarchy());
    EXPECT_FALSE(Registered(tool));

    GameObject* c = Box({5, 40});
    Box({6.5f, 40});
    auto* bar = Tie<ToolFixedDistanceController>(ObjectID::WoodLath, {5, 40}, {6.5f, 40});
    ASSERT_NE(bar, nullptr);
    // Fetched before the undo, because the tool cannot be asked for its end once it is removed.
    // The weld sits on the object at end 2.
    GameObject* weldOwner = bar->trPoint2->gameObject();
    ASSERT_NE(bar->fixedJointConnect.Get(), nullptr);
    Frames(2);
    field().Undo();
    // One frame lets the removal finish before the joints are counted.
    Frames(1);
    EXPECT_TRUE(Links(c).empty()) << "the bar's joint goes with it";
    EXPECT_TRUE(Links(weldOwner).empty()) << "and the weld";
}

TEST_F(ConnectionToolsTest, AToolBelongsToAGroupBoxByEitherEnd) {
    Box({0, 40});
    Box({3, 40});
    auto* rope = Tie<BaseRopeController>(ObjectID::Rope, {0, 40}, {3, 40});
    ASSERT_NE(rope, nullptr);
    // A box is its low corner, then width and height. For end 1 at x = 0, 0.095 - 0.1 is below 0
    // and counts as inside, while 0.105 - 0.1 is above it. For end 2 at x = 3 the edges widen to
    // 2.95 and 3.05.
    struct Case {
        Platform::Rect box;
        bool inside;
    } cases[] = {
        {{-0.5f, 39.5f, 1, 1}, true},  // end 1 inside
        {{0.095f, 39, 1, 2}, true},    // end 1 just within the 0.1 margin
        {{0.105f, 39, 1, 2}, false},   // just outside it, end 2 far
        {{3.15f, 39, 1, 2}, true},     // end 2 within 0.2
        {{3.25f, 39, 1, 2}, false},    // past it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.x);
        EXPECT_EQ(rope->IsInsideRange(c.box), c.inside);
    }
    // A fixed point counts for end 2.
    Box({10, 40});
    // Tied to the world point (10, 43). With the 0.2 margin the first box reaches down to 42.9 and
    // holds it; the second reaches only 43.05. End 1 at height 40 is far from both.
    auto* held = Tie<BaseRopeController>(ObjectID::Rope, {10, 40}, {10, 43}, false);
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->IsInsideRange({9, 43.1f, 2, 1}));
    EXPECT_FALSE(held->IsInsideRange({9, 43.25f, 2, 1}));
}

TEST_F(ConnectionToolsTest, SavedValuesRestoreTheLinkAndAHostileListLeavesTheToolOut) {
    GameObject* a = Box({0, 40});
    a->name = "boxA";
    GameObject* b = Box({2, 40});
    b->name = "boxB";
    auto* rope = Tie<BaseRopeController>(ObjectID::Rope, {0, 40}, {2, 40});
    ASSERT_NE(rope, nullptr);
    // The distance is now 1 and the rest length still 2, so a restore that measured the boxes
    // instead of reading the saved value would show.
    Move(b, {1, 40});  // closer than its rest length before saving
    std::vector<ParaValue> saved = rope->GetParasObject();
    ASSERT_EQ(saved.size(), 9u);
    EXPECT_EQ(std::get<std::string>(saved[0]), "boxA");
    EXPECT_EQ(std::get<std::string>(saved[1]), "boxB");
    EXPECT_NEAR(std::get<float>(saved[8]), 2, 1e-3f);
    // Loading takes texts, so numbers are written out as decimals. A value that is neither a
    // string nor a float would make std::get throw.
    std::vector<std::string> texts;
    for (const ParaValue& v : saved)
        texts.push_back(std::holds_alternative<std::string>(v) ? std::get<std::string>(v)
                                                               : std::to_string(std::get<float>(v)));

    auto restore = [&](std::vector<std::string> paras) -> BaseRopeController* {
        auto prefab = game().prefabMgr->GetPrefab(ObjectID::Rope);
        GameObject* g = Platform::Instantiator::Instantiate(*prefab, {0, 0, 0}, 0);
        // Registered before the values are applied, so the cases below can tell whether a refused
        // tool was also taken off the list.
        Register(g, ObjectID::Rope);
        auto* r = g->GetComponent<BaseRopeController>();
        r->SetParasObject(paras, none);
        return r;
    };
    // The first rope is still tied to the box, so the restored one must add exactly one joint to
    // those already there.
    size_t jointsBefore = Links(a).size();
    BaseRopeController* again = restore(texts);
    ASSERT_EQ(Links(a).size(), jointsBefore + 1);
    EXPECT_NEAR(again->defLengthRope, 2, 1e-3f) << "the saved rest length, not the distance now";
    auto* distance = dynamic_cast<Platform::DistanceJoint2D*>(again->jointConnect.Get());
    ASSERT_NE(distance, nullptr);
    EXPECT_NEAR(distance->distance(), 2, 1e-3f);

    struct Hostile {
        const char* name;
        std::vector<std::string> paras;
        bool linked;
    };
    // Drops the last value, the rest length. Eight values are a full set for a lath but one too
    // few for a rope.
    std::vector<std::string> eight(texts.begin(), texts.end() - 1);
    std::vector<std::string> notANumber = texts;
    notANumber[3] = "abc";
    std::vector<std::string> missingEnd = texts;
    missingEnd[1] = "nobody";
    std::vector<std::string> zeroRest = texts;
    // A zero rest length is accepted, unlike the other three lists, but a slack measured as a
    // share of it would divide by zero. Hence the check that every drawn point is finite.
    zeroRest[8] = "0";
    Hostile cases[] = {{"EightValues", eight, false},
                       {"NotANumber", notANumber, false},
                       {"MissingEnd", missingEnd, false},
                       {"ZeroRestLength", zeroRest, true}};
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        BaseRopeController* r = restore(c.paras);
        EXPECT_EQ(!Gone(r->gameObject()), c.linked);
        EXPECT_EQ(Registered(r->gameObject()), c.linked);
        // A refused rope has no link to draw, so the shape is checked only for the accepted one.
        if (!c.linked) continue;
        r->UpdateRopeShape();
        for (const auto& p : r->ropeLine->positions()) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
}

TEST_F(ConnectionToolsTest, TheFixedPointOfARopeFollowsItsToolAndAnElasticsStaysPut) {
    for (ObjectID id : {ObjectID::Rope, ObjectID::Elastic}) {
        SCOPED_TRACE(VexaFramework::EnumName(id));
        GameObject* a = Box({0, 40});
        // The saved values refer to the box by name, so it needs one that the restored tool can
        // find.
        a->name = "anchorBox";
        auto* tool = Tie<BaseRopeController>(id, {0, 40}, {0, 42}, false);
        ASSERT_NE(tool, nullptr);
        std::vector<std::string> texts;
        for (const ParaValue& v : tool->GetParasObject())
            texts.push_back(std::holds_alternative<std::string>(v) ? std::get<std::string>(v)
                                                                   : std::to_string(std::get<float>(v)));
        EXPECT_EQ(texts[1], "");
        auto prefab = game().prefabMgr->GetPrefab(id);
        // The group dropped 5 units to the right: the tool object sits there.
        GameObject* g = Platform::Instantiator::Instantiate(*prefab, {5, 0, 0}, 0);
        Register(g, id);
        auto* again = g->GetComponent<BaseRopeController>();
        again->SetParasObject(texts, none);
        // The saved point is (0, 42) and the new tool stands at (5, 0). A rope adds the two and
        // gets x = 5, while an elastic keeps x = 0.
        EXPECT_NEAR(again->fixedPosConnect.x, id == ObjectID::Rope ? 5 : 0, 1e-3f);
        EXPECT_NEAR(again->fixedPosConnect.y, 42, 1e-3f);
        // Clears the box and both tools, because the next round places a box of the same name at
        // the same spot.
        field().ResetGame();
        Frames(1);
    }
}

TEST_F(ConnectionToolsTest, BarsWeldBelowTheirLimitsSpringsNeverAndTheSpriteSpansTheEnds) {
    Box({0, 40});
    GameObject* b = Box({2, 40});
    auto* lath = Tie<ToolFixedDistanceController>(ObjectID::WoodLath, {0, 40}, {2, 40});
    ASSERT_NE(lath, nullptr);
    Platform::FixedJoint2D* weld = lath->fixedJointConnect.Get();
    ASSERT_NE(weld, nullptr);
    EXPECT_EQ(weld->gameObject(), b);
    // The weld gives way at 1495, slightly below the limit of 1500.
    EXPECT_FLOAT_EQ(weld->breakForce(), 1500 - 5);
    EXPECT_FLOAT_EQ(weld->breakTorque(), 1500 - 5);
    Platform::Transform* tr = lath->transform();
    ASSERT_GT(tr->childCount(), 0);
    // At length 2 the child is scaled by 0.5 and its sprite is 2 wide. The two cancel to 1
    // whatever the length.
    EXPECT_NEAR(tr->GetChild(0)->localScale().x, 1 / lath->defLengthRope, 1e-4f);
    auto* sprite = tr->GetChild(0)->gameObject()->GetComponent<Platform::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_NEAR(sprite->size.x, lath->defLengthRope, 1e-4f);

    Box({10, 40});
    GameObject* d = Box({11, 40});
    auto* spring = Tie<SpringSpiral>(ObjectID::Spring, {10, 40}, {11, 40});
    ASSERT_NE(spring, nullptr);
    // A weld would hold the two bodies rigid, and a spring has to change its length.
    EXPECT_EQ(spring->fixedJointConnect.Get(), nullptr);
    float rest = spring->defLengthRope;
    // Tied at length 1, the spring now spans from 10 to 12, so its x scale must be 2.
    Move(d, {10 + 2 * rest, 40});
    spring->UpdateShape();
    EXPECT_NEAR(spring->transform()->localScale().x, 2 * rest, 1e-3f) << "drawn twice as long";
    EXPECT_EQ(spring->GetParasObject().size(), 9u);
    EXPECT_EQ(lath->GetParasObject().size(), 8u);
}

TEST_F(ConnectionToolsTest, TheInvisibleLathHoldsDrawsNothingAndStaysPut) {
    GameObject* a = Box({0, 40});
    Box({2, 40});
    auto* lath = Tie<ToolFixedDistanceController>(ObjectID::InvisibleSteelLath, {0, 40}, {2, 40});
    ASSERT_NE(lath, nullptr);
    EXPECT_EQ(lath->idTool, ObjectID::InvisibleSteelLath);
    EXPECT_EQ(lath->gameObject()->GetComponentsInChildren<Platform::SpriteRenderer>().size(), 0u);
    Platform::Vector3 at = lath->transform()->position();
    // Frames run so that any per-frame update would show; the comparison after them is exact,
    // without tolerance.
    Frames(5);
    EXPECT_EQ(lath->transform()->position(), at);
    ASSERT_EQ(Links(a).size(), 1u);
    // The link must outlive those frames too: a tool with nothing to draw still holds its boxes
    // together.
    EXPECT_FALSE(Links(a)[0]->IsDestroying());
}

}  // namespace
