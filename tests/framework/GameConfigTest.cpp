/*
 * Checks two sets of static game configuration: the layer masks against the layer numbers the
 * engine reports, and the per-category action and priority tables against the choices that menus
 * depend on. Both tests read shared static data directly, with no fixture and no loading step, so
 * they hold only if those tables are filled before any test body runs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/GameConfig.h"
#include "framework/LayermaskConfig.h"
#include "platform/core/Layers.h"

using namespace VexaFramework;

namespace {

// A name the engine doesn't know gives a negative number, which is refused before the shift
// because shifting by a negative count is undefined. False therefore means either "not in the
// mask" or "no such layer", so a negative expectation alone doesn't prove that the layer exists.
bool Has(uint32_t mask, const char* layer) {
    int l = Platform::Layers::NameToLayer(layer);
    return l >= 0 && (mask & (1u << l)) != 0;
}

TEST(GameConfigTest, LayerNamesReachTheEngineAndMasksFollowThem) {
    for (const auto& name : LayermaskConfig::AllLayerNames) EXPECT_GE(Platform::Layers::NameToLayer(name), 0) << name;
    EXPECT_TRUE(Has(LayermaskConfig::maskCanSelect, "Human13"));
    EXPECT_FALSE(Has(LayermaskConfig::maskHumanAndWeapon, "Human13"));
    EXPECT_TRUE(Has(LayermaskConfig::maskHumanAndWeapon, "Human12"));
    EXPECT_TRUE(Has(LayermaskConfig::maskCanSelect, "Clothes"));
    EXPECT_FALSE(Has(LayermaskConfig::maskCanSelect, "Ground"));
    EXPECT_EQ(LayermaskConfig::maskGround, 1u << Platform::Layers::NameToLayer("Ground"));
    EXPECT_EQ(LayermaskConfig::maskDefaultAndUI, LayermaskConfig::maskDefault | LayermaskConfig::maskUI);
    ASSERT_EQ(LayermaskConfig::layerTeamHuman.size(), 3u);
    EXPECT_EQ(LayermaskConfig::layerTeamHuman[1], Platform::Layers::NameToLayer("TeamGreen"));
    // Every layer of the table has its own number.
    std::vector<int> numbers;
    for (const auto& e : LayermaskConfig::LayerTable()) numbers.push_back(e.layer);
    // Sorting puts equal numbers side by side, the only place adjacent_find looks for them.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
}

TEST(GameConfigTest, MixedSelectionPicksTheHigherCategoryAndCrawlIsNeverOffered) {
    // On a tie the second argument wins. A category without a priority makes at() throw, so
    // Power's absence is tested with contains instead.
    auto winner = [](CategoryItemType a, CategoryItemType b) {
        return GameConfig::PriorityMenuActionCategory.at(a) > GameConfig::PriorityMenuActionCategory.at(b) ? a : b;
    };
    EXPECT_EQ(winner(CategoryItemType::Material, CategoryItemType::Living), CategoryItemType::Living);
    EXPECT_EQ(winner(CategoryItemType::Stabbing, CategoryItemType::FireArm), CategoryItemType::FireArm);
    EXPECT_FALSE(GameConfig::PriorityMenuActionCategory.contains(CategoryItemType::Power));
    const auto& living = GameConfig::actionLiving;
    EXPECT_EQ(std::count(living.begin(), living.end(), ActionObjectType::Crawl), 0);
    EXPECT_EQ(living.size(), 13u);
    EXPECT_EQ(living[2], ActionObjectType::Controll);
    EXPECT_EQ(GameConfig::DescriptionTutorials.size(), 12u);
}

}  // namespace
