/*
 * Loads game data from small in-memory tables and checks the lookups, the remote item lists and
 * the wording of content errors, then loads the shipped tables once. The fixture keeps table text
 * by resource path; Load puts that text into the shared resource cache and then runs the manager's
 * own load, so a test changes an entry before calling Load. Loading also fills static GameConfig
 * lists, which outlive a single manager. The cache is cleared around the fixture tests and before
 * the shipped content is read, so that neither sees the other's tables.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "framework/GameConfig.h"
#include "framework/GameDataMgr.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"

using namespace VexaFramework;

namespace {

// Column order for the rows built below; a replacement row has to follow it too.
const char* const kActionHeader = "actionId,name,spritePath,category,isTwoState,isOfRound2,angleOfCircle\n";

/// A row for every action, each in the Tool group, without icons; the named action's row is
/// replaced (or left out when the replacement is empty).
std::string ActionTable(ActionObjectType replaced = ActionObjectType::Active, const std::string& row = "-") {
    // The default row "-" means that nothing is replaced, because an empty row already means
    // "leave this action out".
    std::string text = kActionHeader;
    // Rows follow enum order and errors count data rows from 1 without the header, so an action's
    // row number is its enum value plus one. That is how the error cases below can expect row 4
    // for Freeze and row 13 for Sit.
    for (int i = 0; i < EnumCount<ActionObjectType>(); ++i) {
        auto action = static_cast<ActionObjectType>(i);
        if (action == replaced && row != "-") text += row.empty() ? "" : row + "\n";
        else text += EnumName(action) + "," + EnumName(action) + ",,Tool,True,False,0\n";
    }
    return text;
}

// A small set of tables put in place of the shipped ones.
class GameDataMgrTest : public ::testing::Test {
protected:
    // Also called by hand between the error cases, so it must rebuild everything a test may have
    // changed: the whole map is assigned anew and the cache emptied.
    void SetUp() override {
        Platform::Resources::ClearCache();
        // Rows may stop early: Knife ends after isCanModEditor, leaving the para columns out. In
        // the Living rows, para3 decides whether the item counts as a human and para5 names its
        // body-part table. TomatoMan has both, while AlienBug has para3 false and no table.
        tables = {
            {"dataItems",
             "id,name,mass,damage,groupType,spriteUIPath,prefabPath,rotationSpawnZ,isHideItem,isCanModEditor,para1,"
             "para2,"
             "para3,para4,para5\n"
             "Knife,Knife,0.4,25,Stabbing,Icons/Knife,Items/Knife,0,False,False\n"
             "Blast,Blast,1,80,Power,Icons/Blast,Items/Blast,0,True,False\n"
             "TomatoMan,Tomato Man,10,10,Living,Icons/TomatoMan,Items/TomatoMan,0,False,True,,,True,,Characters/t\n"
             "AlienBug,Alien Bug,2,5,Living,Icons/AlienBug,Items/AlienBug,0,False,False,,,false\n"
             "Lightning,Lightning,1,120,Power,Icons/Lightning,Items/Lightning,0,False,False\n"},
            {"Characters/t",
             "bodyType,mass,health\nHead,1,100\nArm,0.5,80\nHand,0.25,50\nUpperLeg,0.75,90\n"
             "LowerLeg,0.5,80\nFoot,0.25,40\n"},
            {"dataAction", ActionTable()},
            {"dataBackground", "bgId,prefixPrefabName,iconUIPath\nNoen,bgNoen_,Icons/Noen\n"},
            {"dataWheather", "id,prefabPath,iconUIPath\nNone,,\nRain,Other/Rain,\n"},
            {"dataCoinFree", "reward,probability\n10,60\n20,40\n"},
        };
    }
    void TearDown() override { Platform::Resources::ClearCache(); }

    // Must put the tables in the cache before data.Load, which looks them up by the same paths.
    ContentStatus Load(GameDataMgr& data) {
        for (const auto& [path, text] : tables)
            Platform::Resources::Put(path, std::make_shared<Platform::TextAsset>(Platform::TextAsset{text}));
        return data.Load();
    }

    std::map<std::string, std::string> tables;
};

TEST_F(GameDataMgrTest, TablesAndLookups) {
    GameDataMgr data;
    // The second Load runs only if the first one fails, since gtest evaluates the streamed message
    // on failure alone.
    ASSERT_TRUE(Load(data)) << Load(data).error;
    EXPECT_EQ(data.GetDataItem(ObjectID::Knife).damage, 25);
    // Both lists keep table order. AlienBug is Living but missing from humansId because its para3
    // is false.
    EXPECT_EQ(GameConfig::itemsLiving, (std::vector<ObjectID>{ObjectID::TomatoMan, ObjectID::AlienBug}));
    EXPECT_EQ(GameConfig::humansId, (std::vector<ObjectID>{ObjectID::TomatoMan}));
    EXPECT_EQ(data.GetWeaponsGroup(CategoryItemType::Power),
              (std::vector<ObjectID>{ObjectID::Blast, ObjectID::Lightning}));
    // Katana has no row here: the category lookup falls back to FireArm, while GetDataItem throws.
    EXPECT_EQ(data.GetCategoryWeapon(ObjectID::Katana), CategoryItemType::FireArm);
    EXPECT_THROW(data.GetDataItem(ObjectID::Katana), std::out_of_range);
    // Each body-part row counts once, with no doubling for left and right: 1 + 0.5 + 0.25 + 0.75 +
    // 0.5 + 0.25 = 3.25. Health adds up the same way to 440, the leg is 0.75 + 0.5 + 0.25 = 1.5,
    // and the hand is Arm 0.5 plus Hand 0.25.
    EXPECT_FLOAT_EQ(data.GetMassCharacter(ObjectID::TomatoMan), 3.25f);
    EXPECT_FLOAT_EQ(data.GetTotalHealthCharacter(ObjectID::TomatoMan), 440);
    EXPECT_FLOAT_EQ(data.GetTotalMassLeg(ObjectID::TomatoMan), 1.5f);
    EXPECT_FLOAT_EQ(data.GetTotalMassHand(ObjectID::TomatoMan), 0.75f);
    // A Living row without a body-part table still loads.
    EXPECT_NO_THROW(data.GetDataItem(ObjectID::AlienBug));
    EXPECT_THROW(data.GetMassCharacter(ObjectID::AlienBug), std::out_of_range);
    // The table has no UpperBody row, and a missing part throws instead of returning zeros.
    EXPECT_THROW(data.GetDataPartCharacter(ObjectID::TomatoMan, BodyType::UpperBody), std::out_of_range);
    auto clothes = data.GetActionsCategoryItem(CategoryItemType::Clothes);
    ASSERT_EQ(clothes.size(), GameConfig::actionClothes.size());
    EXPECT_EQ(clothes.front().actionId, GameConfig::actionClothes.front());
}

// A remote list of 50,000 names, every item many times over and names of no item among them,
// keeps each item once, never more entries than there are items, and says once what it skipped.
TEST_F(GameDataMgrTest, ALongNewItemsListKeepsEachItemOnce) {
    GameDataMgr data;
    ASSERT_TRUE(Load(data));
    std::string list;
    for (int i = 0; i < 50000; ++i) {
        // The index cycles through the five rows while every seventh entry is an unknown name.
        // Five and seven share no factor, so the unknown name never displaces the same item each
        // time and every item gets into the list.
        const auto& row = data.dataWeapons[static_cast<size_t>(i) % data.dataWeapons.size()];
        list += (i % 7 == 0 ? std::string("NoSuchThing") : VexaFramework::EnumName(row.id)) + ",";
    }
    // Created after Load so that only warnings from reading the list are counted.
    Platform::LogCounter log;
    data.LoadDataItemNew(list);
    EXPECT_EQ(log.Since(Platform::LogLevel::Warning), 1u);
    // A set drops repeats, so equal sizes prove that newItems has none.
    std::set<ObjectID> distinct(data.newItems.begin(), data.newItems.end());
    EXPECT_EQ(distinct.size(), data.newItems.size());
    EXPECT_LE(data.newItems.size(), data.dataWeapons.size());
    EXPECT_TRUE(data.IsNewItem(data.dataWeapons.back().id));
}

TEST_F(GameDataMgrTest, RemoteNewAndHiddenItems) {
    GameDataMgr data;
    ASSERT_TRUE(Load(data));
    // Only Knife survives: "knifee" is no item name, and Katana is a known id without a row in
    // these tables.
    data.LoadDataItemNew("Knife, knifee ,Katana");
    EXPECT_EQ(data.newItems, (std::vector<ObjectID>{ObjectID::Knife}));
    data.LoadDataItemNew("Blast");  // the first call only
    EXPECT_EQ(data.newItems, (std::vector<ObjectID>{ObjectID::Knife}));
    EXPECT_TRUE(data.IsNewItem(ObjectID::Knife));

    // A fresh manager is needed because the first one has already taken its only list. Names match
    // whatever their case, and the two spellings of Blast give one entry.
    GameDataMgr twice;
    ASSERT_TRUE(Load(twice));
    twice.LoadDataItemNew("blast,BLAST");
    EXPECT_EQ(twice.newItems, (std::vector<ObjectID>{ObjectID::Blast}));

    EXPECT_FALSE(data.IsHideItem(ObjectID::Knife));
    EXPECT_TRUE(data.IsHideItem(ObjectID::Blast));  // by its row
    // The first argument is the Android list and the second the iOS list.
    data.LoadDataItemHide("", "Knife");
    EXPECT_TRUE(data.hideItemsAndroid.empty());
    EXPECT_FALSE(data.IsHideItem(ObjectID::Knife));  // the iOS list is kept, not consulted
    GameDataMgr hidden;
    ASSERT_TRUE(Load(hidden));
    // "lightning" matches despite its case, and the unknown "Nothing" doesn't stop it from being
    // hidden.
    hidden.LoadDataItemHide("lightning,Nothing", "");
    EXPECT_TRUE(hidden.IsHideItem(ObjectID::Lightning));
}

TEST_F(GameDataMgrTest, ContentErrorsNameTableRowAndColumn) {
    struct Case {
        const char* table;
        std::string text;
        const char* expected;
    };
    const std::string header =
        "id,name,mass,damage,groupType,spriteUIPath,prefabPath,rotationSpawnZ,isHideItem,isCanModEditor,para1,para2,"
        "para3,para4,para5\n";
    // Each case replaces one table and leaves the others valid, so the expected error can come
    // only from that table. Expected texts are prefixes. In the last case the quote opened in row
    // 2 is never closed and swallows the lines after it, so the error names the row where it
    // opened.
    const Case cases[] = {
        {"dataItems", "", "dataItems: table is missing or empty"},
        {"dataItems", header + "Knife,a,1,1,Stabbing\nKnife,b,1,1,Stabbing\n",
         "dataItems, row 2, column id: duplicate"},
        {"dataItems", header + "TomatoMan,T,1,1,Living\n", "dataItems, row 1, column para3:"},
        {"dataItems", header + "TomatoMan,T,1,1,Living,,,,,,,,yes\n", "dataItems, row 1, column para3:"},
        {"dataItems", header + "TomatoMan,T,1,1,Living,,,,,,,,True,,Characters/none\n",
         "dataItems, row 1, column para5: body-part table \"Characters/none\""},
        {"dataItems", header + "Knife,a,heavy,1,Stabbing\n", "dataItems, row 1, column mass:"},
        {"dataItems", header + "Knif,a,1,1,Stabbing\n", "dataItems, row 1, column id:"},
        {"Characters/t", "bodyType,mass,health\nHead,1,1\nHead,1,1\n", "Characters/t, row 2, column bodyType:"},
        {"dataAction", "actionId\nActive\nActive\n", "dataAction, row 2, column actionId:"},
        // Every listed action needs a row, the first of every menu a group, every icon a sprite.
        {"dataAction", ActionTable(ActionObjectType::Walk, ""), "dataAction, column actionId: no row for Walk"},
        {"dataAction", ActionTable(ActionObjectType::Freeze, "Freeze,Freeze,,None,True,False,0"),
         "dataAction, row 4, column category: the first action of the Material menu"},
        {"dataAction", ActionTable(ActionObjectType::Sit, "Sit,Sit,Icons/Actions/Nothing,Anim,True,True,60"),
         "dataAction, row 13, column spritePath: no sprite \"Icons/Actions/Nothing\""},
        {"dataWheather", "id\nRain\nRain\n", "dataWheather, row 2, column id:"},
        {"dataCoinFree", "", "dataCoinFree: table is missing or empty"},
        {"dataBackground", "bgId\nNeon\n", "dataBackground, row 1, column bgId:"},
        {"dataAction", "actionId\nActive\n\"Active\nActive\nActive\n", "dataAction, row 2: text ends inside"},
    };
    for (const auto& c : cases) {
        // Restores the valid tables; otherwise the previous case's broken one would still be
        // loaded and could fail first.
        SetUp();
        tables[c.table] = c.text;
        GameDataMgr data;
        ContentStatus status = Load(data);
        EXPECT_FALSE(status.ok) << c.table << " " << c.text;
        // rfind with position 0 can match only at the start, which makes this a "starts with"
        // test.
        EXPECT_EQ(status.error.rfind(c.expected, 0), 0u) << status.error;
    }
}

// Every shipped table loads, with the rules the menus and the play field rely on.
TEST(ShippedContentTest, EveryTableLoads) {
    // Removes any table put there by hand, so that Load reads the shipped ones.
    Platform::Resources::ClearCache();
    GameDataMgr data;
    ContentStatus status = data.Load();
    ASSERT_TRUE(status.ok) << status.error;
    EXPECT_EQ(data.dataWeapons.size(), 199u);
    // Walks the enum instead of the rows, so an id added without a row fails here by name. None is
    // the one id that must have no row.
    for (int i = 0; i < EnumCount<ObjectID>(); ++i) {
        auto id = static_cast<ObjectID>(i);
        if (id == ObjectID::None) {
            EXPECT_EQ(data.FindDataItem(id), nullptr);
            continue;
        }
        const auto* item = data.FindDataItem(id);
        ASSERT_NE(item, nullptr) << EnumName(id);
        EXPECT_FALSE(item->name.empty()) << EnumName(id);
        EXPECT_GT(item->mass, 0) << EnumName(id);
        EXPECT_FALSE(item->spriteUIPath.empty()) << EnumName(id);
        EXPECT_FALSE(item->prefabPath.empty()) << EnumName(id);
    }
    for (ObjectID human : GameConfig::humansId) {
        // For humans para4 must spell a MaterialType exactly.
        EXPECT_TRUE(ParseEnumExact<MaterialType>(data.GetDataItem(human).para4).has_value()) << EnumName(human);
        EXPECT_GT(data.GetMassCharacter(human), 0) << EnumName(human);
        // Every body part needs a row for every human, since a missing one throws in
        // GetDataPartCharacter.
        for (int b = 0; b < EnumCount<BodyType>(); ++b)
            EXPECT_GT(data.GetDataPartCharacter(human, static_cast<BodyType>(b)).health, 0) << EnumName(human);
    }
    for (ObjectID id : {ObjectID::TomatoMan, ObjectID::PlasticMan, ObjectID::MetalMan, ObjectID::Shotgun})
        EXPECT_TRUE(data.GetDataItem(id).isCanModEditor);
    for (auto category : {CategoryItemType::Living, CategoryItemType::FireArm, CategoryItemType::Mechanics})
        EXPECT_FALSE(data.GetActionsCategoryItem(category).empty());
    // Power items have no action menu, so asking for one throws instead of giving an empty list.
    EXPECT_THROW(data.GetActionsCategoryItem(CategoryItemType::Power), std::out_of_range);
    EXPECT_EQ(data.dataBackgrounds.size(), 9u);
    EXPECT_EQ(data.dictDataWheathers.size(), 3u);
    // The chances are percentages and must add up to 100 over all rows.
    float chance = 0;
    for (const auto& row : data.dataFreeCoin) chance += row.probability;
    EXPECT_FLOAT_EQ(chance, 100);
    EXPECT_FLOAT_EQ(std::stof(data.GetDataItem(ObjectID::Rope).para1), 2000);
}

}  // namespace
