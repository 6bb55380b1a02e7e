/*
 * Builds the table that gives the stored settings their key text, kind and default, and looks up
 * single rows in it. PrefsMgr takes both the stored name and the default from here, parsing the
 * default text into the type its caller asks for. Changing a key text therefore makes values saved
 * under the old one unreachable.
 */
#include "framework/PrefConfig.h"

#include <stdexcept>

namespace VexaFramework {

const std::map<PrefKey, PrefConfig::Entry>& PrefConfig::KeyPrefs() {
    using K = PrefKeyDeclare;
    // Date 0 goes through the same FormatDate that PrefsMgr uses for writing, so the default has
    // the form of a stored date.
    const std::string minDate = Platform::Invariant::FormatDate(0);
    // Built at the first call and then shared. A second row with an equal key would be dropped
    // without an error, since a map keeps the first.
    static const std::map<PrefKey, Entry> table{
        {CurrencyType::Coin, {"gold", Kind::Integer, "0"}},
        {CurrencyType::Gem, {"gem", Kind::Integer, "0"}},
        {K::FirstPlay, {"firstplay", Kind::Flag, "True"}},
        {K::SessionPlay, {"sessionPlay", Kind::Integer, "0"}},
        {K::IOSConfig, {"IOSConfig", Kind::Text, ""}},
        {K::AndroidConfig, {"AndroidConfig", Kind::Text, ""}},
        {K::DailyReward, {"LastTimeClaimDailyReward", Kind::Date, minDate}},
        {K::CountDayClaimDailyReward, {"CountDayClaimDailyReward", Kind::Integer, "0"}},
        {K::FreeGoldWathReward, {"FreeGoldWathReward", Kind::Date, minDate}},
        {K::ShowTut, {"showtut", Kind::Flag, "False"}},
        {K::ShowTutPart, {"showtut{0}", Kind::Flag, "False"}},
        {K::RateGame, {"rated", Kind::Flag, "False"}},
        // Held as the integer 0, read and written as a real number.
        {K::TotalTimePlay, {"totalTimePlay", Kind::Integer, "0"}},
        {K::TotalShowRate, {"totalShowrate", Kind::Integer, "0"}},
        {K::NewItem, {"newitem_{0}", Kind::Flag, "True"}},
        {K::PlayerID, {"PlayerID", Kind::Text, ""}},
        {K::PlayerName, {"PlayerName", Kind::Text, ""}},
        {K::HasLogin, {"HasLogin", Kind::Flag, "False"}},
        {K::RefreshToken, {"RefreshToken", Kind::Text, ""}},
        {K::AccessToken, {"AccessToken", Kind::Text, ""}},
        {K::Email, {"Email", Kind::Text, ""}},
        {K::MaxWatchAdsFreeCoin, {"MaxWatchAdsFreeCoin", Kind::Integer, "5"}},
        {K::DailyRefresh, {"DailyRefresh", Kind::Date, minDate}},
        {K::CoinTemp, {"CoinTemp", Kind::Integer, "0"}},
    };
    return table;
}

const PrefConfig::Entry& PrefConfig::Get(PrefKey key) {
    auto it = KeyPrefs().find(key);
    if (it == KeyPrefs().end()) throw std::logic_error("stored-setting key without a row");
    return it->second;
}

}  // namespace VexaFramework
