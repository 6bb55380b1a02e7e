#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace Platform {

/// Integer, real and text entries by key, kept in one JSON file. Every change is written
/// without being asked: at most once a frame (through Engine::Post) when an engine runs, at
/// once otherwise, and on Save and destruction. Writes replace the file atomically, so a crash
/// keeps the previous file whole. The credential keys of SecureStore::IsSecretKey are passed to
/// SecureStore and never reach the file; found in the file (an older or hand-edited one) they
/// are moved to SecureStore at load.
/// Reading checks every value: an integer beyond 32 bits is refused with a warning; reals are
/// kept as doubles, and one beyond float range reads through GetFloat as the default. A file
/// that cannot be read is kept beside it as "<name>.bad" (one backup) before anything replaces it.
class Preferences {
public:
    /// The app's store: "preferences.json" in the persistent data folder.
    static Preferences& Shared();

    explicit Preferences(std::filesystem::path file);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// A key's value, or the default when absent or of another kind.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    /// Setting a key replaces whatever kind it held.
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes pending changes now; false when the file could not be written (changes stay pending).
    bool Save();
    /// Reads the file again, dropping unsaved changes (a restart in tests).
    void Reload();
    const std::filesystem::path& file() const { return state_->file; }

private:
    using Value = std::variant<int32_t, double, std::string>;
    struct State {
        std::filesystem::path file;
        std::map<std::string, Value, std::less<>> entries;
        bool dirty = false;
        bool savePosted = false;
        // Where the pending save was posted, to notice one lost with its engine.
        uint64_t postedEpoch = 0;
        int64_t postedFrame = 0;
        bool Save();
    };
    void Changed();
    std::shared_ptr<State> state_;
};

}  // namespace Platform
