#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

/// Protected storage for credentials ("AccessToken", "RefreshToken"). Kept in the desktop's
/// Secret Service (libsecret) when one answers; otherwise in memory for this run only. Values
/// are never written in the clear, never logged and never part of the preference file.
class SecureStore {
public:
    enum class Backend { Automatic, MemoryOnly };
    /// MemoryOnly skips the Secret Service (tests, or a user who declined it). Clears the
    /// in-memory values.
    static void SetBackend(Backend backend);
    /// True while values go to the Secret Service (known after the first call).
    static bool IsPersistent();

    static void Set(std::string_view key, std::string_view value);
    static std::optional<std::string> Get(std::string_view key);
    static bool Has(std::string_view key) { return Get(key).has_value(); }
    static void Delete(std::string_view key);

    /// Keys that always go here, also when they are handed to Preferences.
    static bool IsSecretKey(std::string_view key);
};

}  // namespace Platform
