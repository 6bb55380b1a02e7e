/*
 * Pairs each sprite key with a sheet path; the three team flags share one sheet, so their entries
 * also carry the name to look up in it.
 */
#include "framework/SpriteConfig.h"

namespace VexaFramework {

const std::vector<SpriteConfig::Entry>& SpriteConfig::SpritePaths() {
    static const std::vector<Entry> table = {
        {CurrencyType::Coin, "UI/rCoin", ""},
        {TeamLivingType::Red, "UI/flags", "flags_red"},
        {TeamLivingType::Green, "UI/flags", "flags_green"},
        {TeamLivingType::Yellow, "UI/flags", "flags_yellow"},
        {SpriteName::DefIconItemMobStore, "UI/defIconItem", ""},
    };
    return table;
}

}  // namespace VexaFramework
