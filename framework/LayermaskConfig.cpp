/*
 * Gives the physics layers their names and derives the team layer numbers and masks from those
 * names, all during static initialisation. Definitions in one translation unit are initialised
 * from top to bottom, so the registration has to stay above everything that looks a layer up by
 * name. To renumber a layer, change LayerTable; the masks and team numbers follow, because they
 * hold names and not numbers.
 */
#include "framework/LayermaskConfig.h"

#include <initializer_list>
#include <string_view>

#include "platform/core/Layers.h"

namespace VexaFramework {

namespace {
// Runs before any mask below is computed (same translation unit, earlier definition).
const bool layersRegistered = (LayermaskConfig::RegisterLayerNames(), true);

// The order is set by where layersRegistered is defined; naming it here only shows the dependency.
uint32_t Mask(std::initializer_list<std::string_view> names) {
    (void)layersRegistered;
    return Platform::Layers::GetMask(names);
}
}  // namespace

// The table is a function-local static, built on first call, so it is ready even though
// registration runs while the constants further down are still uninitialised.
const std::vector<LayermaskConfig::LayerEntry>& LayermaskConfig::LayerTable() {
    // 0 to 5 keep the engine's own names; the game's layers follow.
    static const std::vector<LayerEntry> table{
        {0, "Default"},  {4, "Water"},       {5, "UI"},       {6, "NoTriggerAll"}, {7, "TriggerGround"},
        {8, "Ground"},   {9, "Human"},       {10, "Human1"},  {11, "Human2"},      {12, "Human3"},
        {13, "Human4"},  {14, "Human5"},     {15, "Human6"},  {16, "Human7"},      {17, "Human8"},
        {18, "Human9"},  {19, "Human10"},    {20, "Human11"}, {21, "Human12"},     {22, "Human13"},
        {23, "Weapon"},  {24, "InsideBody"}, {25, "TeamRed"}, {26, "TeamGreen"},   {27, "TeamYellow"},
        {28, "Clothes"}, {29, "BodyPart"},
    };
    return table;
}

void LayermaskConfig::RegisterLayerNames() {
    for (const auto& e : LayerTable()) Platform::Layers::SetName(e.layer, e.name);
}

// Written out separately from LayerTable: a layer added there does not appear here, and the
// position is not the layer number ("Ground" is at index 0 but is layer 8).
const std::vector<std::string> LayermaskConfig::AllLayerNames{
    "Ground",     "Human",         "Human1",  "Human2",    "Human3",     "Human4",  "Human5",  "Human6",
    "Human7",     "Human8",        "Human9",  "Human10",   "Human11",    "Human12", "Human13", "Weapon",
    "InsideBody", "TriggerGround", "TeamRed", "TeamGreen", "TeamYellow", "BodyPart"};

// With the table above this gives 25, 26 and 27, so team 1 is on layer 26.
const std::vector<int> LayermaskConfig::layerTeamHuman{Platform::Layers::NameToLayer("TeamRed"),
                                                       Platform::Layers::NameToLayer("TeamGreen"),
                                                       Platform::Layers::NameToLayer("TeamYellow")};

// The masks are constants computed once; calling RegisterLayerNames again restores the engine's
// names but does not recompute them.
const uint32_t LayermaskConfig::maskDefault = Mask({"Default"});
const uint32_t LayermaskConfig::maskUI = Mask({"UI"});
const uint32_t LayermaskConfig::maskWater = Mask({"Water"});
const uint32_t LayermaskConfig::maskGround = Mask({"Ground"});
const uint32_t LayermaskConfig::maskWeapon = Mask({"Weapon"});
const uint32_t LayermaskConfig::maskHuman = Mask({"Human"});
// Takes in "TriggerGround" and "Clothes" but not "Ground", "Water" or "BodyPart".
const uint32_t LayermaskConfig::maskCanSelect =
    Mask({"Human",   "Weapon",  "InsideBody",    "Human1",  "Human2",    "Human3",     "Human4",
          "Human5",  "Human6",  "Human7",        "Human8",  "Human9",    "Human10",    "Human11",
          "Human12", "Human13", "TriggerGround", "TeamRed", "TeamGreen", "TeamYellow", "Clothes"});
const uint32_t LayermaskConfig::maskHumanAndWeapon =
    Mask({"Human", "Weapon", "Human1", "Human2", "Human3", "Human4", "Human5", "Human6", "Human7", "Human8", "Human9",
          "Human10", "Human11", "Human12", "TeamRed", "TeamGreen", "TeamYellow"});
const uint32_t LayermaskConfig::maskDefaultAndUI = Mask({"Default", "UI"});

}  // namespace VexaFramework
