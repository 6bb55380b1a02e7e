#include "services/RemoteConfigMgr.h"

#include "platform/core/Invariant.h"

using Platform::Invariant;

namespace VexaFramework {

namespace {
struct KeyRow {
    FirebaseRemoteKey key;
    const char* remoteName;
    const char* defaultValue;
};
// The host list's default is empty: the service client then keeps its built-in host.
constexpr KeyRow kKeys[] = {
    {FirebaseRemoteKey::UseLoomit, "UseLoomit", "false"},
    {FirebaseRemoteKey::UsingBannerMax, "UsingBannerMax", "true"},
    {FirebaseRemoteKey::TurnOnBannerGameplay, "TurnOnBannerGameplay", "true"},
    {FirebaseRemoteKey::ShowNewMenuAction, "ShowNewMenuAction", "-1"},
    {FirebaseRemoteKey::OffAdsMenuAction, "OffAdsMenuAction", "-1"},
    {FirebaseRemoteKey::NewItem, "NewItems",
     "Javelin,NuclearBomb,LittleHelicopter,Hwacha,WoodenFloor,WoodenStair,WoodChair,PowerHammer,ShinShadow,ShinNamy,"
     "ShinTails"},
    {FirebaseRemoteKey::HideItemAndroid, "HideItemAndroid", "Freddy"},
    {FirebaseRemoteKey::HideItemIOS, "HideItemIOS", ""},
    {FirebaseRemoteKey::RateLimit, "RateLimit", "3"},
    {FirebaseRemoteKey::TimeplayInSessionShowrate, "TimeplayInSessionShowrate", "60"},
    {FirebaseRemoteKey::TotalTimeplayShowrate, "TotalTimeplayShowrate", "300"},
    {FirebaseRemoteKey::ListDomain, "ListDomain", ""},
    {FirebaseRemoteKey::InterDelay, "InterDelay", "60"},
    {FirebaseRemoteKey::OpenAdDelay, "OpenAdDelay", "0"},
};
const KeyRow* Row(FirebaseRemoteKey key) {
    for (auto& r : kKeys)
        if (r.key == key) return &r;
    return nullptr;
}
}  // namespace

RemoteConfigMgr::RemoteConfigMgr(GameMgr* owner) : gameMgr(owner) {
    for (auto& r : kKeys) values_[r.key] = r.defaultValue;
}

const char* RemoteConfigMgr::RemoteName(FirebaseRemoteKey key) {
    const KeyRow* r = Row(key);
    return r ? r->remoteName : "";
}

std::string RemoteConfigMgr::DefaultValue(FirebaseRemoteKey key) {
    const KeyRow* r = Row(key);
    return r ? r->defaultValue : "";
}

void RemoteConfigMgr::FetchDataFirebaseAsync() {}

void RemoteConfigMgr::ActivateFetched(const std::map<std::string, std::string>& remoteValues) {
    for (auto& r : kKeys)
        if (auto it = remoteValues.find(r.remoteName); it != remoteValues.end()) values_[r.key] = it->second;
}

std::string RemoteConfigMgr::Text(FirebaseRemoteKey key) const {
    auto it = values_.find(key);
    return it == values_.end() ? DefaultValue(key) : it->second;
}

template <>
std::string RemoteConfigMgr::GetValueRemoteConfig<std::string>(FirebaseRemoteKey keyRemote) const {
    return Text(keyRemote);
}

template <>
bool RemoteConfigMgr::GetValueRemoteConfig<bool>(FirebaseRemoteKey keyRemote) const {
    if (auto v = Invariant::ParseBool(Text(keyRemote))) return *v;
    return Invariant::ParseBool(DefaultValue(keyRemote)).value_or(false);
}

template <>
int RemoteConfigMgr::GetValueRemoteConfig<int>(FirebaseRemoteKey keyRemote) const {
    if (auto v = Invariant::ParseInt32(Text(keyRemote))) return *v;
    return Invariant::ParseInt32(DefaultValue(keyRemote)).value_or(0);
}

template <>
float RemoteConfigMgr::GetValueRemoteConfig<float>(FirebaseRemoteKey keyRemote) const {
    if (auto v = Invariant::ParseFloat(Text(keyRemote))) return *v;
    return Invariant::ParseFloat(DefaultValue(keyRemote)).value_or(0.0f);
}

}  // namespace VexaFramework
