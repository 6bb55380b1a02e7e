#pragma once
#include <map>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "platform/sdk/HouseAdNetwork.h"
#include "services/AdsEnums.h"

namespace VexaFramework {

/// The static ad configuration: unit ids by (network, format, occasion), the second network's app
/// key and placements, and the least time between rewarded ads. The ids are deployment settings:
/// read from the "ads" section of the settings file "Config/ServicesConfig" in the content, with
/// the built-in values as defaults for every entry the file does not give.
class AdsConfig {
public:
    using Key = std::tuple<AdsNetwork, AdsType, AdditionAdsType>;
    using KeyTable = std::map<Key, std::string>;

    /// The table the first network's wrapper reads on this platform.
    static const KeyTable& AdsKeyAndroid();
    /// The other platform's ids.
    static const KeyTable& AdsKeyIOS();
    /// The unit id of a key of AdsKeyAndroid; a key outside the table throws std::out_of_range.
    static const std::string& UnitId(AdsNetwork network, AdsType type, AdditionAdsType addition);

    static const std::string& Loomit_App_Key();
    static const std::string& Loomit_Banner();
    static const std::string& Loomit_Interstial();
    static const std::string& Loomit_Reward();
    /// Least seconds between two rewarded ads.
    static constexpr float RewardVideo_Delay = 0;

    /// Puts the "houseAds" section of the settings file (load delay, fill, ad lengths, revenue)
    /// over the settings of a desktop house-ad network; members not given keep their value.
    static void ApplyHouseAdSettings(Platform::HouseAdSettings& settings);

    /// Settings path under the content's Resources.
    static constexpr const char* kSettingsPath = "Config/ServicesConfig";
    /// Reads the settings again (tests); an object replaces the file's content when given.
    static void Reload(const nlohmann::json* settings = nullptr);
};

}  // namespace VexaFramework
