#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VexaFramework {

/// The one place where the game touches files: full paths in, no state kept. Failures come back
/// as false or none for the caller to decide on; nothing throws.
///
/// Files from outside (saved groups, mods) are read and listed only when they are regular files
/// themselves: never through a symbolic link, never a folder, FIFO or device.
class FileUltil {
public:
    /// A regular file, not a link to one.
    static bool IsFileExists(const std::string& path);
    /// Deletes the file when it exists; otherwise nothing.
    static void DeleteFile(const std::string& path);
    /// Writes the whole content, creating the folder first. A write always goes to a temporary
    /// file that is then renamed over the target, so a failed write leaves the old file whole;
    /// the replace flag is kept for callers and changes nothing in the outcome.
    static bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes, bool replace = false);
    /// UTF-8 without a byte-order mark.
    static bool WriteFile(const std::string& path, std::string_view text, bool replace = false);
    static bool WriteFile(const std::string& path, const char* text, bool replace = false) {
        return WriteFile(path, std::string_view(text), replace);
    }
    /// Whole content as text (a UTF-8 byte-order mark is dropped), at most maxBytes. A file
    /// that is not regular, a link, or larger than maxBytes gives none; error says why.
    static std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes = kMaxReadBytes,
                                               std::string* error = nullptr);
    static std::optional<std::vector<uint8_t>> ReadFileByte(const std::string& path, size_t maxBytes = kMaxReadBytes,
                                                            std::string* error = nullptr);
    /// Full paths of the regular files (links left out) directly in the folder named
    /// "*." + extension, sorted; empty when the folder does not exist.
    static std::vector<std::string> GetAllFilesNameInDirectory(const std::string& folder, std::string_view extension);

    static constexpr size_t kMaxReadBytes = 64u << 20;
};

}  // namespace VexaFramework
