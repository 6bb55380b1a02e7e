/*
 * Checks the general helpers for angles, grids, weighted choice, parsing, matrices, bounds and
 * time, with an emphasis on the values at the edges of their ranges. The first group are pure
 * calculations and run without an engine. The tests on UltilsFuntionEngineTest build game objects,
 * and those with colliders advance the engine with Step before they query them. Where a helper
 * touches process-wide state, such as the random seed or the time scale, the test sets that state
 * itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/UltilsFuntion.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "tests/support/EngineFixture.h"

using namespace VexaFramework;
using Platform::Vector2;

namespace {

TEST(UltilsFuntionTest, NormalizeAngleAndGrids) {
    // The second argument is the low end of a 360 degree range, and whole turns are added or taken
    // off until the angle fits: 725.5 - 720 = 5.5, and -725 + 1080 = 355 for a range from 0.
    EXPECT_FLOAT_EQ(UltilsFuntion::NormalizeAngle(725.5f, -180), 5.5f);
    EXPECT_FLOAT_EQ(UltilsFuntion::NormalizeAngle(-190, -180), 170);
    // The upper end belongs to the range, so 180 is not turned into -180.
    EXPECT_FLOAT_EQ(UltilsFuntion::NormalizeAngle(180, -180), 180);
    EXPECT_FLOAT_EQ(UltilsFuntion::NormalizeAngle(-10, 0), 350);
    EXPECT_FLOAT_EQ(UltilsFuntion::NormalizeAngle(-725, 0), 355);
    // Each coordinate is clamped on its own to 0 through size - 1, so -3 becomes 0 and 70 becomes
    // 63.
    auto p = UltilsFuntion::ClaimInsideMaxtrix(-3, 70, 64, 64);
    EXPECT_EQ(p, (GameConfig::Vector2Int{0, 63}));
    EXPECT_FALSE(UltilsFuntion::IsInsideMatrix(64, 0, 64, 64));
    Platform::Rect bounds{0, 0, 2, 2};
    // The margin widens the bounds from 2 to 2.5, and the widened edge itself is already outside.
    EXPECT_FALSE(UltilsFuntion::IsPosInRange({2.5f, 1}, bounds, 0.5f));
    EXPECT_TRUE(UltilsFuntion::IsPosInRange({2.4f, 1}, bounds, 0.5f));
}

TEST(UltilsFuntionTest, TotalImpulseOfOneContact) {
    UltilsFuntion::ContactImpulse c{{0, 1}, 2, 1};
    // The 2 acts along (0, 1) and the 1 along (1, 0), the same direction turned a quarter
    // clockwise, which adds up to (1, 2).
    Vector2 total = UltilsFuntion::ComputeTotalImpulse(std::span(&c, 1));
    EXPECT_FLOAT_EQ(total.x, 1);
    EXPECT_FLOAT_EQ(total.y, 2);
}

TEST(UltilsFuntionTest, WeightedChoiceBoundaries) {
    // The weights stack up: rolls from 0 up to 30 pick the first item, and from 30 up to 100 the
    // second. The first keeps its null callback, which picking it must tolerate.
    std::vector<RandomData> list{{1, 30, nullptr}, {2, 70, nullptr}};
    int picked = 0;
    list[1].callBack = [&] { ++picked; };
    EXPECT_EQ(UltilsFuntion::RandomItem(list, 29.9f), &list[0]);
    EXPECT_EQ(UltilsFuntion::RandomItem(list, 30.0f), &list[1]);
    EXPECT_EQ(UltilsFuntion::RandomItem(list, 99.99f), &list[1]);
    EXPECT_EQ(picked, 2);
    // A roll equal to the total weight lies past the last item, so nothing is returned and no
    // callback runs.
    EXPECT_EQ(UltilsFuntion::RandomItem(list, 100.0f), nullptr);
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(UltilsFuntion::RandomItem({}, 0.0f), nullptr);
}

TEST(UltilsFuntionTest, ShuffleKeepsTheElements) {
    // A fixed seed makes the order repeatable. Without it the shuffle could, once in 40320 orders,
    // leave the list as it was and fail the check below.
    Platform::Random::Seed(7);
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8}, original = v;
    UltilsFuntion::ShuffleList(v);
    EXPECT_NE(v, original);
    // Sorting restores the start order only if no element was lost or doubled.
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, original);
}

TEST(UltilsFuntionTest, ParseEnumFailsForUnknownNames) {
    // Names match whatever their case, and a number in text form is accepted as well.
    EXPECT_EQ(UltilsFuntion::ParseEnum<ObjectID>("tomatoman"), ObjectID::TomatoMan);
    EXPECT_EQ(UltilsFuntion::ParseEnum<ObjectID>("27"), ObjectID::TomatoMan);
    EXPECT_THROW(UltilsFuntion::ParseEnum<ObjectID>("TomatoMann"), std::invalid_argument);
    // Parses as a number but is still refused, so a caller never gets a value without a meaning.
    EXPECT_THROW(UltilsFuntion::ParseEnum<ObjectID>("200"), std::invalid_argument);
}

TEST(UltilsFuntionTest, ListsParseAndJoinByTheirSeparator) {
    EXPECT_EQ(UltilsFuntion::ParseList<int>("1;-2;30", ';'), (std::vector<int>{1, -2, 30}));
    EXPECT_EQ(UltilsFuntion::ParseArray<float>("0,5|2", '|'), (std::vector<float>{0.5f, 2}));  // ',' is a point
    EXPECT_EQ(UltilsFuntion::ParseList<bool>("True,false", ','), (std::vector<bool>{true, false}));
    EXPECT_EQ(UltilsFuntion::ParseList<ObjectID>("tomatoman,27", ','),
              (std::vector<ObjectID>{ObjectID::TomatoMan, ObjectID::TomatoMan}));
    // An empty field between separators is kept as an element, yet wholly empty text below gives
    // an empty list and not a list of one.
    EXPECT_EQ(UltilsFuntion::ParseList<std::string>("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(UltilsFuntion::ParseList<int>("", ','), std::vector<int>{});
    // One bad element fails the whole list; the good ones before it are not handed back.
    EXPECT_FALSE(UltilsFuntion::ParseList<int>("1,x", ','));
    EXPECT_FALSE(UltilsFuntion::ParseList<int8_t>("1,300", ','));  // out of the element's range

    std::vector<float> reals{1.5f, -2, 0.1f};
    // The float nearest to 0.1 is written with 15 significant digits, more than a float needs, so
    // parsing the text gives back the identical value.
    EXPECT_EQ(UltilsFuntion::ConvertListToString(&reals, ';'), "1.5;-2;0.100000001490116");
    std::vector<ObjectID> ids{ObjectID::TomatoMan};
    EXPECT_EQ(UltilsFuntion::ConvertArrayToString(&ids, ','), "TomatoMan");
    // A null list and an empty one both give empty text, so the text cannot tell them apart.
    EXPECT_EQ(UltilsFuntion::ConvertListToString<int>(nullptr, ','), "");
    std::vector<int> none;
    EXPECT_EQ(UltilsFuntion::ConvertListToString(&none, ','), "");
    auto back = UltilsFuntion::ParseList<float>(UltilsFuntion::ConvertListToString(&reals, ';'), ';');
    EXPECT_EQ(back, reals);
}

TEST(UltilsFuntionTest, MatricesConvertBothWays) {
    // Cells are stored row by row: row r, column c is at r * 3 + c, so the 4 at index 3 starts the
    // second row.
    UltilsFuntion::Matrix2D<int> m{2, 3, {1, 2, 3, 4, 5, 6}};
    auto rows = UltilsFuntion::ConvertMatrix(m);
    EXPECT_EQ(rows, (std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}}));
    auto again = UltilsFuntion::ConvertMatrix(rows);
    EXPECT_EQ(again.rows, 2);
    EXPECT_EQ(again.columns, 3);
    EXPECT_EQ(again.cells, m.cells);
    // The longest row sets the width, and shorter rows are filled with zeros at their end: {7}
    // becomes 7, 0.
    auto ragged = UltilsFuntion::ConvertMatrix(std::vector<std::vector<int>>{{7}, {8, 9}});
    EXPECT_EQ(ragged.cells, (std::vector<int>{7, 0, 8, 9}));
}

TEST(UltilsFuntionTest, OutScreenIsTheOuterPixelRingOrAZeroCoordinate) {
    // On this screen the inside runs from 1 to 1098 across and from 1 to 598 up.
    Vector2 screen{1100, 600};
    struct Case {
        Vector2 p;
        bool out;
    } cases[] = {{{0, 300}, true}, {{500, 0}, true},     {{1099, 300}, true}, {{500, 599}, true},
                 {{1, 1}, false},  {{1098, 598}, false}, {{550, 300}, false}, {{-5, 300}, true}};
    for (const Case& c : cases) EXPECT_EQ(UltilsFuntion::IsOutScreen(c.p, screen), c.out) << c.p.x << "," << c.p.y;
}

class UltilsFuntionEngineTest : public Testing::EngineFixture {};

TEST_F(UltilsFuntionEngineTest, GroupBoundsAndColliderInsideCollider) {
    auto* group = Platform::GameObject::Create("group");
    group->transform()->SetPosition({-3, 0, 0});
    auto texture = std::make_shared<Platform::Texture>(100, 100);
    for (Vector2 at : {Vector2{1, 1}, Vector2{4, 2}}) {
        auto* part = Platform::GameObject::Create("part", group);
        // Sets a world position, so the group's own -3 does not shift the parts. Each sprite is
        // one unit wide, which puts the far corner at 4 + 0.5 and 2 + 0.5.
        part->transform()->SetPosition({at.x, at.y, 0});
        part->AddComponent<Platform::SpriteRenderer>()->sprite = UltilsFuntion::CreateSpriteFromTexture(texture);
    }
    // From the group's own position (-3, 0) out to the far sprite's corner (4.5, 2.5).
    Platform::Rect b = UltilsFuntion::CalculateBoundGroupModel(*group);
    EXPECT_NEAR(b.x, -3, 1e-5);
    EXPECT_NEAR(b.y, 0, 1e-5);
    EXPECT_NEAR(b.Max().x, 4.5, 1e-5);
    EXPECT_NEAR(b.Max().y, 2.5, 1e-5);

    auto* outer = Platform::GameObject::Create("outer");
    auto* big = outer->AddComponent<Platform::BoxCollider2D>();
    big->SetSize({4, 4});
    auto* inner = Platform::GameObject::Create("inner");
    auto* small = inner->AddComponent<Platform::BoxCollider2D>();
    small->SetSize({1, 1});
    // The colliders were just sized, so a step runs before they are queried, and again after the
    // move below.
    Step();
    EXPECT_TRUE(UltilsFuntion::InsideCol(*big, *small));
    EXPECT_FALSE(UltilsFuntion::InsideCol(*small, *big));
    // The small box now spans x 1.3 to 2.3 and crosses the big one's edge at 2. Its centre is
    // still inside, so testing the centre alone would give the wrong answer.
    inner->transform()->SetPosition({1.8f, 0, 0});
    Step();
    EXPECT_FALSE(UltilsFuntion::InsideCol(*big, *small));  // one corner sticks out
}

TEST_F(UltilsFuntionEngineTest, TimeScaleKeepsAStepAndPausesSound) {
    // At scale 0 the fixed step keeps its full 0.02 instead of shrinking to zero. At other scales
    // it shrinks in proportion: 0.02 * 0.2 = 0.004.
    UltilsFuntion::ChangeTimeScale(0);
    EXPECT_FLOAT_EQ(Platform::Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 0);
    EXPECT_TRUE(Platform::AudioSystem::IsPaused());
    UltilsFuntion::ChangeTimeScale(0.2f);
    EXPECT_FLOAT_EQ(Platform::Time::fixedDeltaTime(), 0.004f);
    EXPECT_FALSE(Platform::AudioSystem::IsPaused());
    // The time scale is read through static calls and outlives the test's objects, so normal speed
    // is restored for whatever runs next.
    UltilsFuntion::ChangeTimeScale(1);
}

TEST_F(UltilsFuntionEngineTest, NamePathFromTheTop) {
    auto* top = Platform::GameObject::Create("Human1");
    auto* arm = Platform::GameObject::Create("Arm", top);
    auto* hand = Platform::GameObject::Create("Hand", arm);
    // The path holds both the topmost ancestor and the object itself, so an object without a
    // parent gives just its own name.
    EXPECT_EQ(UltilsFuntion::GetChildHierachyPath(*hand), "Human1/Arm/Hand");
    EXPECT_EQ(UltilsFuntion::GetChildHierachyPath(*top), "Human1");
}

}  // namespace
