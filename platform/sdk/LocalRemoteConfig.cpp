/*
 * Serves configuration values as text from three maps. SetDefaults fills the defaults, Fetch reads
 * the override file into a staging map, and Activate copies that map over the active one; until
 * then GetString keeps answering with the old values. It looks in the active map first and then in
 * the defaults. Completions are queued on the main-thread dispatcher.
 */
#include "platform/sdk/LocalRemoteConfig.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/sdk/MainThreadDispatcher.h"
#include "platform/sdk/SdkFiles.h"

namespace Platform {

namespace {
void Complete(const RemoteConfigService::Done& done, bool ok) {
    if (done) MainThreadDispatcher::Enqueue([done, ok] { done(ok); });
}
}  // namespace

std::string LocalRemoteConfig::ValueText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number_integer()) return v.dump();
    // A float keeps its point, so 3.0 becomes "3.0", which GetInt64 still reads as 3 through its
    // decimal path.
    if (v.is_number_float()) return SdkFiles::Dump(v);
    if (v.is_null()) return "";
    return SdkFiles::Dump(v);
}

void LocalRemoteConfig::SetDefaults(const std::map<std::string, nlohmann::json>& defaults, Done done) {
    for (auto& [k, v] : defaults) defaults_[k] = ValueText(v);
    Complete(done, true);
}

void LocalRemoteConfig::Fetch(double, Done done) {
    std::string path = SdkFiles::PathOf(kFileName);
    std::error_code ec;
    // Emptied whatever follows: after a missing file, activation drops the earlier overrides,
    // while after a failure hasFetched_ is false and the active values remain.
    fetched_.clear();
    if (!std::filesystem::exists(path, ec)) {
        status_ = FetchStatus::Success;
    } else if (auto j = SdkFiles::ReadJson(path); j && j->is_object()) {
        for (auto& [k, v] : j->items()) fetched_[k] = ValueText(v);
        status_ = FetchStatus::Success;
    } else {
        Log::Error("Remote configuration: override file ignored (not a JSON object)");
        status_ = FetchStatus::Failure;
    }
    hasFetched_ = status_ == FetchStatus::Success;
    Complete(done, status_ == FetchStatus::Success);
}

void LocalRemoteConfig::Activate(Done done) {
    // Compared before the copy, so fetching the same values again reports false.
    bool changed = hasFetched_ && fetched_ != active_;
    if (hasFetched_) active_ = fetched_;
    hasFetched_ = false;
    Complete(done, changed);
}

std::string LocalRemoteConfig::GetString(const std::string& name) const {
    if (auto it = active_.find(name); it != active_.end()) return it->second;
    if (auto it = defaults_.find(name); it != defaults_.end()) return it->second;
    return {};
}

}  // namespace Platform
