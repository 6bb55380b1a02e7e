#include <gtest/gtest.h>

#include <cmath>

#include "framework/UltilsFuntion.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "tests/support/EngineFixture.h"

using namespace VexaFramework;
using Platform::Vector2;

namespace {

TEST(UltilsFuntionTest, NormalizeAngleAndGrids) {
    EXPECT_FLOAT_EQ(UltilsFuntion::NormalizeAngle(725.5f, -180), 5.5f);
    EXPECT_FLOAT_EQ(UltilsFuntion::NormalizeAngle(-190, -180), 170);
    EXPECT_FLOAT_EQ(UltilsFuntion::NormalizeAngle(180, -180), 180);
    EXPECT_FLOAT_EQ(UltilsFuntion::NormalizeAngle(-10, 0), 350);
    EXPECT_FLOAT_EQ(UltilsFuntion::NormalizeAngle(-725, 0), 355);
    auto p = UltilsFuntion::ClaimInsideMaxtrix(-3, 70, 64, 64);
    EXPECT_EQ(p, (GameConfig::Vector2Int{0, 63}));
    EXPECT_FALSE(UltilsFuntion::IsInsideMatrix(64, 0, 64, 64));
    Platform::Rect bounds{0, 0, 2, 2};
    EXPECT_FALSE(UltilsFuntion::IsPosInRange({2.5f, 1}, bounds, 0.5f));
    EXPECT_TRUE(UltilsFuntion::IsPosInRange({2.4f, 1}, bounds, 0.5f));
}

TEST(UltilsFuntionTest, TotalImpulseOfOneContact) {
    UltilsFuntion::ContactImpulse c{{0, 1}, 2, 1};
    Vector2 total = UltilsFuntion::ComputeTotalImpulse(std::span(&c, 1));
    EXPECT_FLOAT_EQ(total.x, 1);
    EXPECT_FLOAT_EQ(total.y, 2);
}

TEST(UltilsFuntionTest, WeightedChoiceBoundaries) {
    std::vector<RandomData> list{{1, 30, nullptr}, {2, 70, nullptr}};
    int picked = 0;
    list[1].callBack = [&] { ++picked; };
    EXPECT_EQ(UltilsFuntion::RandomItem(list, 29.9f), &list[0]);
    EXPECT_EQ(UltilsFuntion::RandomItem(list, 30.0f), &list[1]);
    EXPECT_EQ(UltilsFuntion::RandomItem(list, 99.99f), &list[1]);
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(UltilsFuntion::RandomItem(list, 100.0f), nullptr);
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(UltilsFuntion::RandomItem({}, 0.0f), nullptr);
}

TEST(UltilsFuntionTest, ShuffleKeepsTheElements) {
    Platform::Random::Seed(7);
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8}, original = v;
    UltilsFuntion::ShuffleList(v);
    EXPECT_NE(v, original);
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, original);
}

TEST(UltilsFuntionTest, ParseEnumFailsForUnknownNames) {
    EXPECT_EQ(UltilsFuntion::ParseEnum<ObjectID>("tomatoman"), ObjectID::TomatoMan);
    EXPECT_EQ(UltilsFuntion::ParseEnum<ObjectID>("27"), ObjectID::TomatoMan);
    EXPECT_THROW(UltilsFuntion::ParseEnum<ObjectID>("TomatoMann"), std::invalid_argument);
    EXPECT_THROW(UltilsFuntion::ParseEnum<ObjectID>("200"), std::invalid_argument);
}

class UltilsFuntionEngineTest : public Testing::EngineFixture {};

TEST_F(UltilsFuntionEngineTest, TimeScaleKeepsAStepAndPausesSound) {
    UltilsFuntion::ChangeTimeScale(0);
    EXPECT_FLOAT_EQ(Platform::Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 0);
    EXPECT_TRUE(Platform::AudioSystem::IsPaused());
    UltilsFuntion::ChangeTimeScale(0.2f);
    EXPECT_FLOAT_EQ(Platform::Time::fixedDeltaTime(), 0.004f);
    EXPECT_FALSE(Platform::AudioSystem::IsPaused());
    UltilsFuntion::ChangeTimeScale(1);
}

TEST_F(UltilsFuntionEngineTest, NamePathFromTheTop) {
    auto* top = Platform::GameObject::Create("Human1");
    auto* arm = Platform::GameObject::Create("Arm", top);
    auto* hand = Platform::GameObject::Create("Hand", arm);
    EXPECT_EQ(UltilsFuntion::GetChildHierachyPath(*hand), "Human1/Arm/Hand");
    EXPECT_EQ(UltilsFuntion::GetChildHierachyPath(*top), "Human1");
}

}  // namespace
