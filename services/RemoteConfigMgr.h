#pragma once
#include <map>
#include <string>

#include "services/FirebaseRemoteKey.h"

namespace VexaFramework {

class GameMgr;

/// Remote values by key: every key reads its default until fetched values are activated.
/// Stand-in: the fetch itself does not reach a service yet.
class RemoteConfigMgr {
public:
    explicit RemoteConfigMgr(GameMgr* owner);

    void FetchDataFirebaseAsync();
    /// T is bool, int, float or std::string; a value that does not convert gives the default.
    template <class T>
    T GetValueRemoteConfig(FirebaseRemoteKey keyRemote) const;
    /// Replaces the values of the keys named (by remote name); the fetch completes through this.
    void ActivateFetched(const std::map<std::string, std::string>& remoteValues);

    static const char* RemoteName(FirebaseRemoteKey key);
    static std::string DefaultValue(FirebaseRemoteKey key);

    GameMgr* gameMgr = nullptr;

private:
    std::string Text(FirebaseRemoteKey key) const;
    std::map<FirebaseRemoteKey, std::string> values_;
};

template <>
bool RemoteConfigMgr::GetValueRemoteConfig<bool>(FirebaseRemoteKey keyRemote) const;
template <>
int RemoteConfigMgr::GetValueRemoteConfig<int>(FirebaseRemoteKey keyRemote) const;
template <>
float RemoteConfigMgr::GetValueRemoteConfig<float>(FirebaseRemoteKey keyRemote) const;
template <>
std::string RemoteConfigMgr::GetValueRemoteConfig<std::string>(FirebaseRemoteKey keyRemote) const;

}  // namespace VexaFramework
