#pragma once
#include <filesystem>

namespace Platform {

/// The app's persistent data folder (preferences, "ModFiles", "SaveFiles").
class DataFolder {
public:
    /// RAGDOLL_DATA when that variable is set, else the per-user folder SDL gives for "ragdoll"
    /// (~/.local/share/ragdoll), else "ragdoll-data" under the working folder. Created on first use.
    static const std::filesystem::path& Path();
    /// Replaces the folder (tests); created when missing.
    static void SetPath(std::filesystem::path path);
};

}  // namespace Platform
