#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/LifetimeToken.h"
#include "platform/sdk/Sdk.h"
#include "services/FirebaseRemoteKey.h"

namespace VexaFramework {

class GameMgr;

/// The remote values: pushes every key's default to the remote-configuration service when made,
/// fetches and activates once per launch, and reads a value typed by the reader.
class RemoteConfigMgr {
public:
    /// Per-platform ad and update switches; fixed at creation, not taken from the service.
    struct ModelConfigGameServer {
        std::string version_name;
        int version_code = 0;
        int admob_show_banner = 1;
        int admob_show_inter = 1;
        int admob_show_native = 1;
        int admob_show_reward = 1;
        int inter_start = 0;
        int inter_delay = 60;
        std::string admob_banner;
        std::string admob_inter;
        std::string admob_native;
        std::string admob_reward;
        std::string admob_account;
        std::string product;
        int update_mode = 0;
        std::string update_tile;
        std::string update_message;
        std::string update_action;
        std::string update_link;
        int update_is_ads = 0;
        int banner_reload = 0;
        int event_inter_play = 0;
    };

    explicit RemoteConfigMgr(GameMgr* gameMgr);
    ~RemoteConfigMgr();
    RemoteConfigMgr(const RemoteConfigMgr&) = delete;
    RemoteConfigMgr& operator=(const RemoteConfigMgr&) = delete;

    /// Fills both switch records and hands every key's default to the service, in table order.
    void LoadDefaultConfig();
    /// Starts a fetch with no cache age; the caller does not wait. Activation follows a success.
    void FetchDataFirebaseAsync();
    /// Activates the fetched values when the service's last fetch succeeded.
    void FetchComplete();

    /// The key's active value (or its default) as T: int/long through the 64-bit integer read,
    /// float/double through the double read, bool and text as such; other types answer T{}.
    template <class T>
    static T GetValueRemoteConfig(FirebaseRemoteKey keyRemote) {
        const std::string& name = RemoteName(keyRemote);
        Platform::RemoteConfigService& service = Platform::Sdk::RemoteConfig();
        if constexpr (std::is_same_v<T, bool>) return service.GetBool(name);
        else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, long> || std::is_same_v<T, long long>) {
            std::int64_t v = service.GetInt64(name);
            if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
                return DefaultAfterRefusal<T>(keyRemote);
            return static_cast<T>(v);
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            double v = service.GetDouble(name);
            if (std::fabs(v) > std::numeric_limits<T>::max()) return DefaultAfterRefusal<T>(keyRemote);
            return static_cast<T>(v);
        } else if constexpr (std::is_same_v<T, std::string>) return service.GetString(name);
        else return T{};
    }

    /// The key table: remote name and default per key.
    static const std::map<FirebaseRemoteKey, RemoteKeyEntry>& dictKeysFirebaseConfig();
    static const std::string& RemoteName(FirebaseRemoteKey key);
    /// A value beyond the reader's type: warns (once a key) and gives the key's default.
    static const nlohmann::json& RefuseOutOfRange(FirebaseRemoteKey key);
    template <class T>
    static T DefaultAfterRefusal(FirebaseRemoteKey key) {
        const nlohmann::json& d = RefuseOutOfRange(key);
        return d.is_number() ? d.template get<T>() : T{};
    }
    /// The default of "ListDomain": the built-in host of the makers' service, a deployment setting ("service" section).
    static std::string DefaultDomain();

    GameMgr* gameMgr;
    ModelConfigGameServer Ios_config;
    ModelConfigGameServer Android_config;

private:
    Platform::LifetimeToken lifetime_;  // completions after destruction do nothing
};

}  // namespace VexaFramework
