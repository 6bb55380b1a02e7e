/*
 * Pins the numbering of the shared enumerations and the way their names are turned into values and
 * back. The anchors catch a value inserted or removed in the middle, which would shift every later
 * number, and the counts catch one added at the end.
 */
#include <gtest/gtest.h>

#include "framework/SharedEnums.h"

using namespace VexaFramework;

namespace {

TEST(SharedEnumsTest, OrderAnchorsThatFilesRelyOn) {
    // The count is the last value plus one: Sprunki20 is 199 of 200, and WoolSheep below is 86 of
    // 87.
    EXPECT_EQ(EnumCount<ObjectID>(), 200);
    EXPECT_EQ(static_cast<int>(ObjectID::Shotgun), 11);
    EXPECT_EQ(static_cast<int>(ObjectID::TomatoMan), 27);
    EXPECT_EQ(static_cast<int>(ObjectID::MetalMan), 29);
    EXPECT_EQ(static_cast<int>(ObjectID::Rope), 30);
    EXPECT_EQ(static_cast<int>(ObjectID::Elastic), 34);
    EXPECT_EQ(static_cast<int>(ObjectID::None), 35);
    EXPECT_EQ(static_cast<int>(ObjectID::LevelWater), 136);
    EXPECT_EQ(static_cast<int>(ObjectID::LevelLava), 138);
    EXPECT_EQ(static_cast<int>(ObjectID::Sprunki1), 180);
    EXPECT_EQ(static_cast<int>(ObjectID::Sprunki20), 199);
    EXPECT_EQ(EnumCount<PrefabName>(), 87);
    EXPECT_EQ(static_cast<int>(PrefabName::WoolSheep), 86);
    EXPECT_EQ(EnumCount<UIName>(), 22);
    EXPECT_EQ(EnumCount<CategoryItemType>(), 11);
    EXPECT_EQ(EnumCount<SoundID>(), 12);
    EXPECT_EQ(EnumCount<TutorialType>(), 12);
    EXPECT_EQ(EnumCount<PrefKeyDeclare>(), 22);
    EXPECT_EQ(static_cast<int>(ActionObjectType::Freeze), 3);
    EXPECT_EQ(static_cast<int>(ActionObjectType::Walk), 11);
    EXPECT_EQ(static_cast<int>(ActionObjectType::Controll), 16);
    EXPECT_EQ(static_cast<int>(TeamLivingType::None), 3);
    EXPECT_EQ(static_cast<int>(BackgroundType::City), 8);
    EXPECT_EQ(static_cast<int>(BodyType::Foot), 8);
}

TEST(SharedEnumsTest, EveryItemNameParsesBackToItsValue) {
    // Relies on values running from 0 without gaps. The case-insensitive check also fails if two
    // names differ only in case, because one of them would parse to the other's value.
    for (int i = 0; i < EnumCount<ObjectID>(); ++i) {
        auto id = static_cast<ObjectID>(i);
        EXPECT_EQ(ParseEnumExact<ObjectID>(EnumName(id)), id) << i;
        EXPECT_EQ(ParseEnumIgnoreCase<ObjectID>(EnumName(id)), id) << i;
    }
    EXPECT_EQ(EnumName(ObjectID::Sprunki20), "Sprunki20");
}

TEST(SharedEnumsTest, ExactAndCaseInsensitiveParsing) {
    struct Case {
        const char* text;
        bool exactOk;
        bool ignoreCaseOk;
    };
    // Spaces around a name are dropped, and a number is accepted only if it is in range: City is
    // the last value at 8, so "6" parses while "9" and "-1" do not. Comma-separated lists are
    // refused. The names must match the enumeration's own spelling, so "Neon" fails.
    const Case cases[] = {
        {"Noen", true, true},   {"noen", false, true}, {"Neon", false, false},
        {" Noen ", true, true}, {"6", true, true},     {"9", false, false},
        {"-1", false, false},   {"", false, false},    {"Noen,City", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseEnumExact<BackgroundType>(c.text).has_value(), c.exactOk) << c.text;
        EXPECT_EQ(ParseEnumIgnoreCase<BackgroundType>(c.text).has_value(), c.ignoreCaseOk) << c.text;
    }
    EXPECT_EQ(ParseEnumExact<BackgroundType>("6"), BackgroundType::Noen);
    // Values of different enumerations with the same name stay apart.
    EXPECT_EQ(ParseEnumExact<WheatherType>("None"), WheatherType::None);
    EXPECT_EQ(ParseEnumExact<TeamLivingType>("None"), TeamLivingType::None);
    // A value without a name, here 500 against a maximum of 199, is written as its number.
    EXPECT_EQ(EnumName(static_cast<ObjectID>(500)), "500");
}

}  // namespace
