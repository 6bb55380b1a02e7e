#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/assets/Record.h"
#include "playfield/ModelGroupObjectData.h"

namespace Tumbleworks {

/// The two files of a saved group in the save folder, and the rules for what may be in them.
/// Groups also arrive from the store, so a group file is outside input: Read refuses a file
/// that could build anything unsound before a single object exists.
class SaveGroupFile {
public:
    // Caps on a group file. A 256 x 256 thumbnail as a list of numbers stays well below them; a
    // parsed file takes many times its size in memory, so the file cap is kept small.
    static constexpr size_t kMaxFileBytes = 4u << 20;
    static constexpr size_t kMaxIconBytes = 1u << 20;
    /// A group file nests five deep (group, members, record, children, child record, vector).
    static constexpr int kMaxJsonDepth = 8;
    static constexpr size_t kMaxObjects = 500;
    static constexpr size_t kMaxChildObjects = 128;
    static constexpr size_t kMaxParas = 64;
    static constexpr size_t kMaxParaBytes = 1024;
    static constexpr size_t kMaxNameBytes = 256;
    static constexpr size_t kMaxIdBytes = 64;
    /// Offsets from the group's centre and local positions of children, in world units.
    static constexpr float kMaxOffset = 1000;
    static constexpr float kMaxAngle = 3600;
    static constexpr float kMaxScale = 100;
    static constexpr float kMaxGravityScale = 100;
    static constexpr float kMaxMass = 100000;
    /// File ids are kept short enough for every file system with room for the extension.
    static constexpr size_t kMaxFileIdLength = 64;

    /// A name reduced to a plain file name: letters, digits, '_', '-' and spaces only, blanks at
    /// either end dropped, at most kMaxFileIdLength characters. None when nothing is left; the
    /// result can never name a path outside the save folder.
    static std::optional<std::string> MakeFileId(std::string_view name);
    /// True when the text is already a file id (what MakeFileId keeps unchanged).
    static bool IsFileId(std::string_view id);
    /// The one rule of the listing and the drop for a group's file id (its file name without the
    /// extension): valid UTF-8 with no path separator, control character or leading dot, at
    /// most kMaxSavedIdBytes. Files saved elsewhere may carry any such name ("Château").
    static bool IsSavedGroupId(std::string_view id);
    /// Leaves room for the extension within the 255 bytes of a file name.
    static constexpr size_t kMaxSavedIdBytes = 240;

    /// The save folder + file id + ".ragdollsav" / ".png".
    static std::string GroupPath(const std::string& fileId);
    static std::string ThumbnailPath(const std::string& fileId);

    /// Compact UTF-8 JSON, keys in field order.
    static std::string Write(const ModelGroupObjectData& group);
    /// Parses and checks a whole group file (sizes, depth, numbers, ranges, lists, the form of
    /// every id); out is left unchanged on failure and the status says what was wrong. Whether
    /// an id names an item that exists is the loader's check.
    static Platform::RecordStatus Read(std::string_view text, ModelGroupObjectData& out);
    /// The checks of Read on a group already in memory.
    static Platform::RecordStatus Validate(const ModelGroupObjectData& group);
};

}  // namespace Tumbleworks
