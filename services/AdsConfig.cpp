/*
 * Keeps the ad ids in one static AdsSettings, built on first use from built-in defaults with the
 * settings file laid over them. The accessors return references into that object, and Reload
 * assigns new contents to it in place. Entries that fail their checks are skipped one by one, so a
 * bad line in the file costs only its own override. The house-ad settings take a separate path:
 * they are read from the file on each call and are not kept here.
 */
#include "services/AdsConfig.h"

#include "platform/core/Log.h"
#include "services/ServicesSettings.h"

namespace VexaFramework {

namespace {

using N = AdsNetwork;
using T = AdsType;
constexpr AdditionAdsType G = AdditionAdsType::General;

// The member initialisers are the defaults, so a fresh object is already a complete configuration.
// The rows also fix which keys exist, because ReadTable replaces values but adds no rows: Admob
// has no OpenApp row, so the settings file cannot give it one.
struct AdsSettings {
    AdsConfig::KeyTable android = {
        {{N::Applovin, T::Banner, G}, "4da6e4c59b2d6d66"},
        {{N::Applovin, T::Interstitial, G}, "d03a63b8b439525a"},
        {{N::Applovin, T::RewardVideo, G}, "9352520884ad1501"},
        {{N::Applovin, T::OpenApp, G}, "f194635332fca14c"},
        {{N::Admob, T::Banner, G}, "plain-sample-banner"},
        {{N::Admob, T::Interstitial, G}, "plain-sample-interstitial"},
        {{N::Admob, T::RewardVideo, G}, "plain-sample-rewarded"},
    };
    AdsConfig::KeyTable ios = {
        {{N::Applovin, T::Banner, G}, "62e047ceb21aeedc"},
        {{N::Applovin, T::Interstitial, G}, "a3153e255458fd23"},
        {{N::Applovin, T::RewardVideo, G}, "663f5e02a4ac937f"},
        {{N::Applovin, T::OpenApp, G}, "1d0fbe9937af50ba"},
        {{N::Admob, T::Banner, G}, "plain-sample-banner"},
        {{N::Admob, T::Interstitial, G}, "plain-sample-interstitial"},
        {{N::Admob, T::RewardVideo, G}, "plain-sample-rewarded"},
    };
    std::string loomitAppKey = "7O6BVXYLJFDM";
    std::string loomitBanner = "R4JW5T92PK48JQ";
    std::string loomitInterstitial = "9YMTR1RPKOAX9Q";
    std::string loomitReward = "BTAPK77N0DJPDZ";
};

/// "Applovin/Banner/General" to its key; only keys already in the table may be replaced.
void ReadTable(const nlohmann::json& j, AdsConfig::KeyTable& table, const char* name) {
    // A table missing from the file arrives as a null json and leaves the defaults as they are.
    if (!j.is_object()) return;
    for (auto& [text, value] : j.items()) {
        // In "Applovin/Banner/General" the slashes are at 8 and 15, so the parts are the first 8
        // characters, 6 from index 9, and the rest from 16. With a single slash both searches find
        // the same position and the entry is refused.
        auto first = text.find('/'), second = text.rfind('/');
        std::optional<N> n;
        std::optional<T> t;
        std::optional<AdditionAdsType> a;
        if (first != std::string::npos && second != first) {
            n = ParseEnumExact<N>(std::string_view(text).substr(0, first));
            t = ParseEnumExact<T>(std::string_view(text).substr(first + 1, second - first - 1));
            a = ParseEnumExact<AdditionAdsType>(std::string_view(text).substr(second + 1));
        }
        // A name that does not parse ends up as table.end(), so it shares the warning below with a
        // key the table lacks. Using find instead of operator[] keeps unknown keys from being
        // inserted.
        auto it = (n && t && a) ? table.find({*n, *t, *a}) : table.end();
        if (it == table.end() || !ServicesSettings::IsIdText(value)) {
            Platform::Log::Warning(std::string("AdsConfig: ignored ") + name + " entry " + text);
            continue;
        }
        it->second = value.get<std::string>();
    }
}

// Starts from the defaults each time, not from the current settings, so an override removed from
// the file goes back to its built-in value on reload.
AdsSettings Load(const nlohmann::json* given) {
    AdsSettings s;
    nlohmann::json root = given ? *given : ServicesSettings::Read(AdsConfig::kSettingsPath);
    const nlohmann::json* ads = ServicesSettings::Section(root, "ads");
    if (!ads) return s;
    ReadTable(ads->value("AdsKeyAndroid", nlohmann::json()), s.android, "AdsKeyAndroid");
    ReadTable(ads->value("AdsKeyIOS", nlohmann::json()), s.ios, "AdsKeyIOS");
    ServicesSettings::ReadId(*ads, "Loomit_App_Key", s.loomitAppKey);
    ServicesSettings::ReadId(*ads, "Loomit_Banner", s.loomitBanner);
    // The key is spelled like the accessor, and a settings file has to match it letter for letter.
    ServicesSettings::ReadId(*ads, "Loomit_Interstial", s.loomitInterstitial);
    ServicesSettings::ReadId(*ads, "Loomit_Reward", s.loomitReward);
    return s;
}

// The first call reads the file, even when that call is a reload with an object given. A reload
// replaces the map entries, so a reference from UnitId does not outlive it; copy the string to
// keep it longer.
AdsSettings& Settings(bool reload = false, const nlohmann::json* given = nullptr) {
    static AdsSettings s = Load(nullptr);
    if (reload) s = Load(given);
    return s;
}

}  // namespace

const AdsConfig::KeyTable& AdsConfig::AdsKeyAndroid() { return Settings().android; }
const AdsConfig::KeyTable& AdsConfig::AdsKeyIOS() { return Settings().ios; }
// Looks in the Android table on every platform. With the fixed rows, Admob with OpenApp throws,
// and so does any key naming Loomit, whose ids are separate strings.
const std::string& AdsConfig::UnitId(AdsNetwork network, AdsType type, AdditionAdsType addition) {
    return AdsKeyAndroid().at({network, type, addition});
}
const std::string& AdsConfig::Loomit_App_Key() { return Settings().loomitAppKey; }
const std::string& AdsConfig::Loomit_Banner() { return Settings().loomitBanner; }
const std::string& AdsConfig::Loomit_Interstial() { return Settings().loomitInterstitial; }
const std::string& AdsConfig::Loomit_Reward() { return Settings().loomitReward; }
// Reads the file itself instead of going through Settings, so an object given to Reload has no
// effect here.
void AdsConfig::ApplyHouseAdSettings(Platform::HouseAdSettings& settings) {
    nlohmann::json root = ServicesSettings::Read(kSettingsPath);
    const nlohmann::json* house = ServicesSettings::Section(root, "houseAds");
    if (!house) return;
    std::pair<const char*, double*> members[] = {{"loadDelaySeconds", &settings.loadDelaySeconds},
                                                 {"fillRate", &settings.fillRate},
                                                 {"interstitialSeconds", &settings.interstitialSeconds},
                                                 {"rewardedSeconds", &settings.rewardedSeconds},
                                                 {"appOpenSeconds", &settings.appOpenSeconds},
                                                 {"rewardedCloseAfter", &settings.rewardedCloseAfter},
                                                 {"revenuePerImpression", &settings.revenuePerImpression}};
    // One range test serves all members: 0 and 3600 are taken, while -1, 3601 or the string "5"
    // leave the member unchanged.
    for (auto& [name, value] : members) {
        auto it = house->find(name);
        // Lengths and rates are small non-negative numbers; anything else keeps the stand-in's own.
        if (it != house->end() && it->is_number() && it->get<double>() >= 0 && it->get<double>() <= 3600)
            *value = it->get<double>();
    }
}

// The object is copied while loading, so the caller need not keep it afterwards.
void AdsConfig::Reload(const nlohmann::json* settings) { Settings(true, settings); }

}  // namespace VexaFramework
