/*
 * Reads mod records from JSON, checks them, and stores each one as a record file with an icon
 * beside it. FromJson parses the text once as the base record to learn idItem, then ReadAs parses
 * it again as the chosen type and runs the Validate overload for that type. The checks share one
 * Check, so the first broken rule leaves its reason in the caller's string and ends the reading.
 * CheckPart applies the same part rules outside a file read.
 */
#include "framework/DataMobFile.h"

#include <cmath>

#include "framework/DataMobHuman.h"
#include "framework/DataMobShotGun.h"
#include "framework/FileUltil.h"
#include "framework/GameConfig.h"
#include "platform/storage/FileStore.h"

namespace {

using Platform::Records;
using VexaFramework::GameConfig;

// Borrows the caller's error string, which must outlive it; with a null pointer the reason is
// dropped. Fail returns false so that a check can store its reason and refuse in one return
// statement.
struct Check {
    std::string* error;
    bool Fail(const std::string& why) const {
        if (error) *error = why;
        return false;
    }
};

bool Finite(float v) { return std::isfinite(v); }
// The bound is inclusive on both sides: 100 and -100 pass, 100.5 fails, and so do NaN and the
// infinities.
bool InExtent(float v) { return Finite(v) && std::fabs(v) <= DataMobFile::kMaxLocalExtent; }
bool InExtent(Platform::Vector2 v) { return InExtent(v.x) && InExtent(v.y); }

// The most significant byte comes first, as PNG stores its numbers: bytes 0, 0, 1, 0 give 256. The
// caller must make sure that at + 3 lies inside the vector.
uint32_t BigEndian32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | uint32_t{b[at + 3]};
}

// A PNG whose header names a size within the limit; empty bytes mean no image.
bool PngWithin(const std::vector<uint8_t>& png, GameConfig::Vector2Int maxSize, const char* what, const Check& c) {
    if (png.empty()) return true;
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (png.size() > DataMobFile::kMaxPngBytes) return c.Fail(std::string(what) + ": image too large");
    // The length test must stay first, because the comparisons after it index the bytes directly.
    // 33 bytes cover the 8-byte signature and the whole 25-byte IHDR chunk, which the PNG standard
    // puts first.
    if (png.size() < 33 || !std::equal(signature, signature + 8, png.begin()) || png[12] != 'I' || png[13] != 'H' ||
        png[14] != 'D' || png[15] != 'R')
        return c.Fail(std::string(what) + ": not a PNG image");
    // IHDR data starts at 16, after 8 signature bytes, 4 length bytes and 4 type bytes; the height
    // follows the 4-byte width.
    uint32_t w = BigEndian32(png, 16), h = BigEndian32(png, 20);
    // The comparison is unsigned, so a huge size such as 0xFFFFFFFF counts as too large instead of
    // turning negative.
    if (w == 0 || h == 0 || w > static_cast<uint32_t>(maxSize.x) || h > static_cast<uint32_t>(maxSize.y))
        return c.Fail(std::string(what) + ": image size " + std::to_string(w) + "x" + std::to_string(h) +
                      " out of bounds");
    return true;
}

bool ScaleOk(float s) {
    // The editor keeps the scale in its range; a little slack for rounding.
    return Finite(s) && s >= GameConfig::MIN_SCALE_TEXTURE_MOD - 1e-4f &&
           s <= GameConfig::MAX_SCALE_TEXTURE_MOD + 1e-4f;
}

bool CollidersOk(const std::vector<DataColliderSave>& colliders, const Check& c) {
    if (colliders.size() > DataMobFile::kMaxColliders) return c.Fail("too many colliders");
    for (const auto& col : colliders) {
        // All five values are checked whatever the type is, so even an unused one must be finite
        // and within the extent; the default 0 passes.
        for (float v : {col.para1, col.para2, col.para3, col.para4, col.para5})
            if (!InExtent(v)) return c.Fail("collider value out of bounds");
        // The editor writes a collapsed box as size 0, which the physics floor clamps.
        bool sized = col.type == ColliderType::Circle ? col.para3 >= 0 : col.para3 >= 0 && col.para4 >= 0;
        // A circle needs only its radius in para3, while the other types need para3 and para4.
        // With para3 = 0.5 and para4 = -1 a circle passes and a box is refused.
        if (!sized) return c.Fail("collider size must not be negative");
    }
    return true;
}

bool BaseOk(const DataMobFile& m, const Check& c) {
    // The limit counts bytes, not letters, so a name in multi-byte UTF-8 reaches 256 with fewer
    // characters.
    if (m.itemName.size() > DataMobFile::kMaxNameLength || m.fileName.size() > DataMobFile::kMaxNameLength)
        return c.Fail("name too long");
    return PngWithin(m.iconData, GameConfig::MaxSizeIconMod, "iconData", c);
}

// Used for each part of a file and by CheckPart, so both meet the same limits. PngWithin and
// CollidersOk store their own reasons, hence the plain results here.
bool PartOk(const DataModPart& part, const Check& c) {
    if (!ScaleOk(part.scaleTexture)) return c.Fail("part scaleTexture out of bounds");
    if (!PngWithin(part.textureData, GameConfig::MaxSizeItemMod, "textureData", c)) return false;
    return CollidersOk(part.colliders, c);
}

bool Validate(const DataMobHuman& m, const Check& c) {
    if (!BaseOk(m, c)) return false;
    if (m.parts.size() > DataMobFile::kMaxParts) return c.Fail("too many parts");
    for (const auto& part : m.parts)
        if (!PartOk(part, c)) return false;
    return true;
}

bool Validate(const DataMobShotGun& m, const Check& c) {
    if (!BaseOk(m, c)) return false;
    if (!ScaleOk(m.scaleTexture)) return c.Fail("scaleTexture out of bounds");
    if (!PngWithin(m.textureData, GameConfig::MaxSizeItemMod, "textureData", c)) return false;
    if (!CollidersOk(m.colliders, c)) return false;
    // The editor's own limits: damage up to the largest 32-bit integer as a float, a shot delay up to 100.
    if (!Finite(m.damageBullet) || m.damageBullet < 0 || m.damageBullet > 2147483648.0f)
        return c.Fail("damageBullet out of bounds");
    // The finite test is needed: NaN is neither below 0 nor above 100 and would slip past both
    // comparisons.
    if (!Finite(m.fireRate) || m.fireRate < 0 || m.fireRate > 100) return c.Fail("fireRate out of bounds");
    if (m.maxBulletPerShot < 0 || m.maxBulletPerShot > DataMobShotGun::kMaxBulletPerShot)
        return c.Fail("maxBulletPerShot out of bounds");
    if (!InExtent(m.bulletPos) || !InExtent(m.muzzlePos) || !InExtent(m.shellPos))
        return c.Fail("position out of bounds");
    return true;
}

// T must derive from DataMobFile and have a Validate overload, which is picked at compile time
// from the type of *record.
template <class T>
std::shared_ptr<DataMobFile> ReadAs(std::string_view text, const Platform::JsonLimits& limits, const Check& c) {
    auto record = std::make_shared<T>();
    auto status = Records::Read(text, *record, limits);
    // The comma expression stores the reason first and then yields the null pointer.
    if (!status) return c.Fail(status.error), nullptr;
    if (!Validate(*record, c)) return nullptr;
    return record;
}

}  // namespace

// Inside each class *this has that class's type, so a derived record needs its own override to get
// its own fields written when called through the base.
std::string DataMobFile::ToJson() const { return Records::Write(*this); }
std::string DataMobHuman::ToJson() const { return Records::Write(*this); }
std::string DataMobShotGun::ToJson() const { return Records::Write(*this); }

bool DataMobFile::IsHumanTemplate(ObjectID id) {
    return id == ObjectID::TomatoMan || id == ObjectID::PlasticMan || id == ObjectID::MetalMan;
}

bool DataMobFile::CheckPart(const DataModPart& part, std::string* error) { return PartOk(part, Check{error}); }

std::shared_ptr<DataMobFile> DataMobFile::FromJson(std::string_view text, std::string* error) {
    Check c{error};
    Platform::JsonLimits limits;
    // Both reads below get the same limits; the size cap is 8 << 20, or 8388608 bytes.
    limits.maxBytes = kMaxFileBytes;
    limits.maxDepth = 8;
    // One parse would do; the second read keeps the rule that the base record decides the type.
    DataMobFile probe;
    if (auto status = Records::Read(text, probe, limits); !status) return c.Fail(status.error), nullptr;
    if (IsHumanTemplate(probe.idItem)) return ReadAs<DataMobHuman>(text, limits, c);
    if (probe.idItem == ObjectID::Shotgun) return ReadAs<DataMobShotGun>(text, limits, c);
    return c.Fail("idItem " + VexaFramework::EnumName(probe.idItem) + " has no mod template"), nullptr;
}

bool DataMobFile::WriteModFiles(DataMobFile& record, const std::string& folder) {
    using VexaFramework::FileUltil;
    // The name must be reduced before the paths are built and before ToJson runs, so that the name
    // inside the record matches the name on disk. The folder is joined as it stands and must end
    // with a slash: "mods/" and "gun" give "mods/gun.png".
    record.fileName = Platform::FileStore::PlainFileName(record.fileName);
    const std::string base = folder + record.fileName;
    // The record goes last: a pair whose record exists is complete.
    return FileUltil::WriteFile(base + ".png", record.iconData, true) &&
           FileUltil::WriteFile(base + "." + GameConfig::ModExtension, record.ToJson(), true);
}

void DataMobFile::DeleteModFiles(const std::string& folder, const std::string& fileName) {
    using VexaFramework::FileUltil;
    const std::string base = folder + Platform::FileStore::PlainFileName(fileName);
    // The record goes first, the reverse of writing, so stopping between the two deletions leaves
    // an image without a record rather than a record without its image.
    FileUltil::DeleteFile(base + "." + GameConfig::ModExtension);
    FileUltil::DeleteFile(base + ".png");
}
