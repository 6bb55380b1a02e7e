/*
 * Holds the table of remote keys and drives the remote-configuration service with it. Construction
 * publishes the manager through ServicesLink and hands the defaults over; a later fetch activates
 * new values only if the service records success. Readers go from key to remote name through the
 * same table, which also supplies the fallback for values out of range.
 */
#include "services/RemoteConfigMgr.h"

#include <set>

#include "platform/core/Log.h"
#include "services/ServicesLink.h"
#include "services/ServicesSettings.h"

namespace VexaFramework {

using K = FirebaseRemoteKey;

std::string RemoteConfigMgr::DefaultDomain() {
    nlohmann::json root = ServicesSettings::Read("Config/ServicesConfig");
    const nlohmann::json* section = ServicesSettings::Section(root, "service");
    std::string host;
    // Without a "service" section the host stays empty.
    if (section) ServicesSettings::ReadId(*section, "builtInHost", host);
    return host;
}

const std::map<FirebaseRemoteKey, RemoteKeyEntry>& RemoteConfigMgr::dictKeysFirebaseConfig() {
    // Built on the first call and kept for the rest of the program, so DefaultDomain reads the
    // settings once and references into the table stay valid.
    static const std::map<FirebaseRemoteKey, RemoteKeyEntry> table = {
        {K::InterDelay, {"InterDelay", 60.0}},
        {K::TotalTimeplayShowrate, {"TotalTimeplayShowrate", 300}},
        {K::TimeplayInSessionShowrate, {"TimeplayInSessionShowrate", 60}},
        {K::RateLimit, {"RateLimit", 3}},
        {K::NewItem,
         {"NewItems",
          "Javelin,NuclearBomb,LittleHelicopter,Hwacha,WoodenFloor,WoodenStair,WoodChair,PowerHammer,ShinShadow,"
          "ShinNamy,ShinTails"}},
        {K::OffAdsMenuAction, {"OffAdsMenuAction", -1}},
        {K::ShowNewMenuAction, {"ShowNewMenuAction", -1}},
        {K::HideItemAndroid, {"HideItemAndroid", "Freddy"}},
        {K::HideItemIOS, {"HideItemIOS", ""}},
        {K::OpenAdDelay, {"OpenAdDelay", 60.0}},
        {K::ListDomain, {"ListDomain", nlohmann::json::array({{{"domain", DefaultDomain()}}})}},
        {K::UsingBannerMax, {"UsingBannerMax", true}},
        {K::TurnOnBannerGameplay, {"TurnOnBannerGameplay", true}},
        {K::UseLoomit, {"UseLoomit", false}},
    };
    return table;
}

const std::string& RemoteConfigMgr::RemoteName(FirebaseRemoteKey key) {
    // at() throws for a key without a row, so a new key needs its entry in the table before it is
    // read.
    return dictKeysFirebaseConfig().at(key).remoteName;
}

const nlohmann::json& RemoteConfigMgr::RefuseOutOfRange(FirebaseRemoteKey key) {
    static std::set<FirebaseRemoteKey> warned;
    const RemoteKeyEntry& entry = dictKeysFirebaseConfig().at(key);
    // insert reports true only for a key not yet in the set, which limits the warning to one per
    // key.
    if (warned.insert(key).second)
        Platform::Log::Warning("Remote value \"" + entry.remoteName + "\" is out of range; its default is used");
    return entry.defaultValue;
}

RemoteConfigMgr::RemoteConfigMgr(GameMgr* owner) : gameMgr(owner) {
    ServicesLink::remoteConfigMgr() = this;
    LoadDefaultConfig();
}

RemoteConfigMgr::~RemoteConfigMgr() {
    // A newer manager may have taken the link already; only this object's own registration is
    // cleared.
    if (ServicesLink::remoteConfigMgr() == this) ServicesLink::remoteConfigMgr() = nullptr;
}

void RemoteConfigMgr::LoadDefaultConfig() {
    Android_config = ModelConfigGameServer{};
    Ios_config = ModelConfigGameServer{};
    std::map<std::string, nlohmann::json> defaults;
    // The service knows values by remote name, which can differ from the key: NewItem is stored as
    // "NewItems".
    for (const auto& [key, entry] : dictKeysFirebaseConfig()) defaults[entry.remoteName] = entry.defaultValue;
    Platform::Sdk::RemoteConfig().SetDefaults(defaults, [](bool) {});
}

void RemoteConfigMgr::FetchDataFirebaseAsync() {
    Platform::LifetimeToken::Watcher alive = lifetime_.watch();
    Platform::Sdk::RemoteConfig().Fetch(0, [this, alive](bool) {
        if (!alive.expired()) FetchComplete();
    });
}

void RemoteConfigMgr::FetchComplete() {
    // The service's record of the fetch decides, not the completion's own flag.
    Platform::RemoteConfigService& service = Platform::Sdk::RemoteConfig();
    // After any other status nothing is activated, and readers keep the values they had.
    if (service.lastFetchStatus() != Platform::FetchStatus::Success) return;
    service.Activate([](bool) {});
}

}  // namespace VexaFramework
