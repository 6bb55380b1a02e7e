#pragma once
#include <string>
#include <string_view>

namespace VexaFramework {

/// Addresses of the makers' service: the base address ("https://" and a host) and the paths
/// that follow it. The hosts are deployment settings (the "service" section of
/// Config/ServicesConfig); until a host is chosen from the remote list the built-in one serves.
class ServerConfig {
public:
    static inline std::string URL_DOMAIN;
    static inline std::string URL_REFRESH_TOKEN;
    static inline std::string URL_LOGIN;
    static inline std::string URL_REGISTER;
    static inline std::string URL_UPDATE_ACCOUNT;
    static inline std::string URL_GET_USERINFO;
    static inline std::string URL_ADD_COIN;
    static inline std::string URL_GET_LIST_ITEM;
    static inline std::string URL_BUY_ITEM;
    static inline std::string URL_UPLIKE;
    static inline std::string URL_UPDOWNLOAD;
    static inline std::string URL_GETlINK_DOWNLOAD;
    static inline std::string URL_BUY_CHECK;
    static inline std::string URL_REPORT;
    static inline std::string URL_DELETEACC;
    /// The maintenance notice: a host of its own, not the chosen one.
    static inline std::string URL_MAINTAIN;

    static constexpr const char* kSettingsPath = "Config/ServicesConfig";
    static constexpr std::string_view kMaintainPath = "/jsons/server_mantain.json";
    static constexpr std::string_view kClientInfoPath = "/api/client/info";
    /// The list address before a host is chosen names every field it reads.
    static constexpr std::string_view kExplicitListPath =
        "/api/v1/items?fields=id,thumbnail,name,user_id,price,download,like,type,is_mod_file,description,created_at,"
        "user&with=user+id,name";
    static constexpr std::string_view kListPath = "/api/v1/items?fields=&with=user+id,name";

    /// The first addresses, from the settings: the built-in host and the explicit list address.
    /// Runs once; later calls do nothing.
    static void Init();
    /// Recomputes every address from URL_DOMAIN except URL_DOMAIN and URL_MAINTAIN; the list
    /// address then carries the empty field list.
    static void ReloadAllUrl();
    /// A host of the "service" settings ("builtInHost", "maintainHost", "clientInfoHost").
    static std::string SettingsHost(const char* name);

    /// "https://host[:port]", or "http://" to 127.0.0.1, ::1 or localhost only, with no path:
    /// the only service addresses the game may be pointed at.
    static bool IsServiceAddress(std::string_view address);
};

}  // namespace VexaFramework
