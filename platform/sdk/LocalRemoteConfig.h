#pragma once
#include "platform/sdk/RemoteConfigService.h"

namespace Platform {

/// Desktop remote configuration: defaults, overridden by the optional "remote_config.json" in the
/// data folder (an object of name to value), so values can change without a build. A missing
/// file is a successful fetch of nothing; a malformed one a failed fetch.
class LocalRemoteConfig : public RemoteConfigService {
public:
    void SetDefaults(const std::map<std::string, nlohmann::json>& defaults, Done done = nullptr) override;
    void Fetch(double cacheAgeSeconds, Done done = nullptr) override;
    void Activate(Done done = nullptr) override;
    FetchStatus lastFetchStatus() const override { return status_; }
    std::string GetString(const std::string& name) const override;

    static std::string ValueText(const nlohmann::json& value);
    static constexpr const char* kFileName = "remote_config.json";

private:
    std::map<std::string, std::string> defaults_, fetched_, active_;
    bool hasFetched_ = false;
    FetchStatus status_ = FetchStatus::NoFetchYet;
};

}  // namespace Platform
