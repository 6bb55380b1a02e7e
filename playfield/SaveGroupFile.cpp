/*
 * Holds the format rules of a saved group: how names become file ids and paths, and which contents
 * are accepted. Read works from cheap to costly: text size, parsing under size and depth limits,
 * list lengths, conversion to records, then Validate. Validate runs a Checker over the objects and
 * their children and stops at the first fault, reporting its path in the file. The save side uses
 * Validate too, so both directions obey the same limits.
 */
#include "playfield/SaveGroupFile.h"

#include <cmath>
#include <cstdint>

#include "framework/EnumNames.h"
#include "framework/GameConfig.h"
#include "platform/assets/JsonText.h"
#include "platform/core/Invariant.h"

using Platform::RecordStatus;
using VexaFramework::GameConfig;

namespace Tumbleworks {

namespace {
// Bytes outside ASCII fail here, so a name such as "Château" is reduced to "Chteau".
bool IsFileIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == ' ';
}

bool Finite(float v, float limit) { return std::isfinite(v) && std::fabs(v) <= limit; }
bool Finite(Platform::Vector2 v, float limit) { return Finite(v.x, limit) && Finite(v.y, limit); }
bool Finite(Platform::Vector3 v, float limit) { return Finite(v.x, limit) && Finite(v.y, limit) && Finite(v.z, limit); }

/// An id names a value of its enumeration by name (any letter case); numbers are not names.
template <class E>
bool NamesValue(const std::string& id) {
    if (Platform::Invariant::ParseInt64(id)) return false;
    return VexaFramework::ParseEnumIgnoreCase<E>(id).has_value();
}

// Lists other than the icon are held to kMaxObjects, which is wider than the limits for
// childObjects and paras that Checker applies later. The recursion stays shallow because Parse has
// already limited the depth.
bool ListsWithinCaps(const nlohmann::json& j, bool isIcon = false) {
    if (j.is_array()) {
        if (j.size() > (isIcon ? SaveGroupFile::kMaxIconBytes : SaveGroupFile::kMaxObjects)) return false;
        if (isIcon) return true;
        for (const auto& e : j)
            if (!ListsWithinCaps(e)) return false;
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!ListsWithinCaps(it.value(), it.key() == "iconTextureData")) return false;
    }
    return true;
}

class Checker {
public:
    RecordStatus status;

    bool Fail(const std::string& where, const std::string& why) {
        status = RecordStatus::Fail(where + ": " + why);
        return false;
    }

    // Checks one record and, through itself, its children. The text in where grows with the
    // nesting, so a child's bad position reads "objects[2].childObjects[0].pos: out of range".
    bool Record(const ModelObjectData& r, const std::string& where, bool isChild) {
        if (r.id.size() > SaveGroupFile::kMaxIdBytes || r.objectType.size() > SaveGroupFile::kMaxIdBytes)
            return Fail(where, "id too long");
        if (r.objectName.size() > SaveGroupFile::kMaxNameBytes) return Fail(where + ".objectName", "too long");
        // An empty id passes: the loader builds nothing for such a member, and child records are
        // matched by index, not by id.
        if (!r.id.empty()) {
            if (r.objectType == ModelObjectData::kTypeObjectID && !NamesValue<ObjectID>(r.id))
                return Fail(where + ".id", "names no item");
            if (r.objectType == ModelObjectData::kTypePrefabName && !NamesValue<PrefabName>(r.id))
                return Fail(where + ".id", "names no template");
        }
        if (!Finite(r.pos, SaveGroupFile::kMaxOffset)) return Fail(where + ".pos", "out of range");
        if (!Finite(r.rot, SaveGroupFile::kMaxAngle)) return Fail(where + ".rot", "out of range");
        if (!Finite(r.scale, SaveGroupFile::kMaxScale)) return Fail(where + ".scale", "out of range");
        if (!Finite(r.gravityScale, SaveGroupFile::kMaxGravityScale))
            return Fail(where + ".gravityScale", "out of range");
        // 0 is what a body without a mass of its own reports (static, kinematic); it keeps its own.
        if (!(r.mass >= 0 && r.mass <= SaveGroupFile::kMaxMass)) return Fail(where + ".mass", "out of range");
        if (r.listActiveActions.size() > static_cast<size_t>(VexaFramework::EnumCount<ActionObjectType>()))
            return Fail(where + ".listActiveActions", "too many");
        if (r.paras.size() > SaveGroupFile::kMaxParas) return Fail(where + ".paras", "too many");
        for (const auto& p : r.paras)
            if (p.size() > SaveGroupFile::kMaxParaBytes) return Fail(where + ".paras", "value too long");
        // This also ends the recursion: a child is checked with isChild true, so the nesting stops
        // one level down.
        if (isChild && !r.childObjects.empty()) return Fail(where + ".childObjects", "a child has children");
        if (r.childObjects.size() > SaveGroupFile::kMaxChildObjects) return Fail(where + ".childObjects", "too many");
        for (size_t k = 0; k < r.childObjects.size(); ++k)
            if (!Record(r.childObjects[k], where + ".childObjects[" + std::to_string(k) + "]", true)) return false;
        return true;
    }
};
}  // namespace

// For example " My car: v2! " loses the colon and the exclamation mark, then the outer blanks, and
// becomes "My car v2".
std::optional<std::string> SaveGroupFile::MakeFileId(std::string_view name) {
    std::string id;
    for (char c : name)
        if (IsFileIdChar(c)) id += c;
    size_t first = id.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    id = id.substr(first, id.find_last_not_of(' ') - first + 1);
    // Cutting can leave a blank at the new end, so the end is trimmed again; otherwise IsFileId
    // would not accept the id. The first character is not a blank, so something is left.
    if (id.size() > kMaxFileIdLength) {
        id.resize(kMaxFileIdLength);
        id.erase(id.find_last_not_of(' ') + 1);
    }
    return id;
}

bool SaveGroupFile::IsFileId(std::string_view id) {
    auto reduced = MakeFileId(id);
    return reduced && *reduced == id;
}

bool SaveGroupFile::IsSavedGroupId(std::string_view id) {
    if (id.empty() || id.size() > kMaxSavedIdBytes || id.front() == '.') return false;
    for (size_t i = 0; i < id.size();) {
        const auto c = static_cast<unsigned char>(id[i]);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // A UTF-8 sequence: its lead byte, then continuation bytes; overlong forms, surrogates
        // and values beyond U+10FFFF are refused.
        size_t n = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 0;
        // A sequence must fit in what is left: C3 A2 at the very end has 2 bytes for n = 1 and
        // passes, a lone C3 has 1 and is refused. The read of id[i + 1] below relies on this.
        if (n == 0 || id.size() - i <= n) return false;
        const auto next = static_cast<unsigned char>(id[i + 1]);
        // These four lead bytes narrow the range of the second byte; the plain check for
        // continuation bytes follows in the loop.
        if ((c == 0xE0 && next < 0xA0) || (c == 0xED && next > 0x9F) || (c == 0xF0 && next < 0x90) ||
            (c == 0xF4 && next > 0x8F))
            return false;
        for (size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(id[i + k]) & 0xC0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

std::string SaveGroupFile::GroupPath(const std::string& fileId) {
    // The id is joined as given, so it must come from MakeFileId or have passed IsSavedGroupId.
    return GameConfig::PathSaveGroupFile + fileId + "." + GameConfig::SaveFileExtension;
}

std::string SaveGroupFile::ThumbnailPath(const std::string& fileId) {
    return GameConfig::PathSaveGroupFile + fileId + ".png";
}

std::string SaveGroupFile::Write(const ModelGroupObjectData& group) { return Platform::Records::Write(group); }

RecordStatus SaveGroupFile::Read(std::string_view text, ModelGroupObjectData& out) {
    if (text.size() > kMaxFileBytes) return RecordStatus::Fail("file too large");
    std::string error;
    auto json = Platform::JsonText::Parse(text, Platform::JsonLimits{kMaxFileBytes, kMaxJsonDepth}, &error);
    if (!json) return RecordStatus::Fail(error);
    // Long lists are refused before they become records, which are much larger than their text.
    if (!ListsWithinCaps(*json)) return RecordStatus::Fail("a list is too long");
    // Filled and checked apart from out, which is assigned after the last check.
    ModelGroupObjectData group;
    if (RecordStatus s = Platform::Records::FromJson(*json, group); !s) return s;
    if (RecordStatus s = Validate(group); !s) return s;
    out = std::move(group);
    return {};
}

// The length of the written text is not known here, so the save side compares it with
// kMaxFileBytes itself. A group with no objects passes.
RecordStatus SaveGroupFile::Validate(const ModelGroupObjectData& group) {
    if (group.name.size() > kMaxNameBytes) return RecordStatus::Fail("name: too long");
    if (group.iconTextureData.size() > kMaxIconBytes) return RecordStatus::Fail("iconTextureData: too large");
    if (group.objects.size() > kMaxObjects) return RecordStatus::Fail("objects: too many");
    Checker check;
    for (size_t i = 0; i < group.objects.size(); ++i)
        if (!check.Record(group.objects[i], "objects[" + std::to_string(i) + "]", false)) return check.status;
    return {};
}

}  // namespace Tumbleworks
