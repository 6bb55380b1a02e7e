#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Platform {

/// The services' small files in the data folder: the setter's folder, else RAGDOLL_DATA, else
/// $XDG_DATA_HOME/ragdoll or ~/.local/share/ragdoll.
class SdkFiles {
public:
    static std::string DataFolder();
    /// Empty restores the default.
    static void SetDataFolder(std::string folder);
    static std::string PathOf(const std::string& fileName);
    /// Parsed JSON of a file of at most maxBytes and nesting depth 32; nothing when missing or bad.
    static std::optional<nlohmann::json> ReadJson(const std::string& path, std::size_t maxBytes = 1u << 20);
    /// Replaces the file atomically as FileStore::WriteText does (the folder is made when
    /// missing); false, and the reason in *error, on failure.
    static bool WriteJson(const std::string& path, const nlohmann::json& value, std::string* error = nullptr);
    /// Appends one line (the folder is made when missing).
    static bool AppendLine(const std::string& path, const std::string& line);
    /// JSON text that never throws: invalid UTF-8 is replaced.
    static std::string Dump(const nlohmann::json& value);
};

}  // namespace Platform
