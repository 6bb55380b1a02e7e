#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/sdk/SdkService.h"

namespace Platform {

enum class FetchStatus { NoFetchYet, Success, Failure, Throttled };

/// Remote configuration: defaults, fetch, activate (completions on the main loop) and typed
/// reads of the active values. Values are kept as text, as the remote service sends them.
class RemoteConfigService : public SdkService {
public:
    using Done = std::function<void(bool ok)>;
    /// Defaults by remote name; numbers, bools, texts, or JSON (kept as its text).
    virtual void SetDefaults(const std::map<std::string, nlohmann::json>& defaults, Done done = nullptr) = 0;
    virtual void Fetch(double cacheAgeSeconds, Done done = nullptr) = 0;
    /// done(true) when fetched values became active.
    virtual void Activate(Done done = nullptr) = 0;
    virtual FetchStatus lastFetchStatus() const = 0;

    virtual std::string GetString(const std::string& name) const = 0;
    /// 0 when the text is no integer (a decimal text is truncated).
    std::int64_t GetInt64(const std::string& name) const;
    /// 0 when the text is no number.
    double GetDouble(const std::string& name) const;
    /// "true", "1", "yes", "y", "on" (any case) are true.
    bool GetBool(const std::string& name) const;
};

}  // namespace Platform
