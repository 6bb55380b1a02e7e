#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// File helpers for user and downloaded files. Failures come back as false (with a reason when
/// asked for), never as exceptions.
class FileStore {
public:
    using Path = std::filesystem::path;
    static constexpr size_t kDefaultMaxBytes = 64u << 20;

    /// True for an existing regular file (folders answer false).
    static bool Exists(const Path& file);
    /// Deletes a file if present; true when it is gone afterwards.
    static bool Delete(const Path& file, std::string* error = nullptr);
    /// Creates a folder and its parents; true when it exists afterwards.
    static bool MakeFolders(const Path& folder, std::string* error = nullptr);

    /// Replaces a file as a whole: a temporary file in the same folder is written, flushed to
    /// disk and renamed over the target, so a crash leaves either the old or the new file.
    static bool WriteBytes(const Path& file, const std::vector<uint8_t>& bytes, std::string* error = nullptr);
    /// UTF-8 text without a byte-order mark, written like WriteBytes.
    static bool WriteText(const Path& file, std::string_view text, std::string* error = nullptr);

    /// Whole file; false when missing, unreadable or larger than maxBytes.
    static bool ReadBytes(const Path& file, std::vector<uint8_t>& out, size_t maxBytes = kDefaultMaxBytes,
                          std::string* error = nullptr);
    /// Whole file as text; a UTF-8 byte-order mark is dropped.
    static bool ReadText(const Path& file, std::string& out, size_t maxBytes = kDefaultMaxBytes,
                         std::string* error = nullptr);

    /// Files directly in folder whose names end with extension (exact suffix such as ".json"),
    /// sorted by name; a missing folder gives an empty list.
    static std::vector<Path> List(const Path& folder, std::string_view extension);

    /// Reduces a typed or downloaded name to a plain file name: separators, control characters
    /// and ".." become '_', surrounding blanks go, never empty and never "." or "..".
    static std::string PlainFileName(std::string_view name);

    /// Temporary files of writes are named "<name><kTempMarker><pid>-<n>".
    static constexpr std::string_view kTempMarker = ".tmp~";
    /// Deletes the temporary files that writes of processes no longer running left in folder
    /// and its subfolders down to depth levels; returns how many went.
    static size_t RemoveStaleTemporaries(const Path& folder, int depth = 2);

    /// Test hook run after the temporary file is on disk and before the rename; returning false
    /// abandons the write as a failure would.
    static void SetBeforeRenameHook(std::function<bool(const Path& temp)> hook);
};

}  // namespace Platform
