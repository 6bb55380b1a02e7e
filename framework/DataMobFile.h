#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/RecordEnums.h"
#include "framework/SharedEnums.h"

struct DataModPart;

/// A user-made item (the record of a mod file) and the base of DataMobHuman and DataMobShotGun.
/// Mod files arrive from other players, so reading checks sizes, counts and numbers.
struct DataMobFile {
    virtual ~DataMobFile() = default;

    /// The template the item is built on; it alone decides the record type of the file.
    ObjectID idItem = ObjectID::Knife;
    /// Base name of the file, without folder and extension.
    std::string fileName;
    std::string itemName;
    /// Menu icon as PNG bytes.
    std::vector<uint8_t> iconData;
    CategoryItemType category = CategoryItemType::Living;
    bool isCanBurn = false;
    /// Whether the item menus offer the item.
    bool isUsing = true;
    bool isReplacedIcon = false;

    /// One line of JSON, base fields first, enumerations as numbers, PNG bytes as numbers.
    virtual std::string ToJson() const;

    /// The readers' rule: read as a DataMobFile to learn idItem, then again as the record it
    /// names; anything else, or a file that breaks a limit, gives null and a reason.
    static std::shared_ptr<DataMobFile> FromJson(std::string_view text, std::string* error = nullptr);

    static bool IsHumanTemplate(ObjectID id);
    /// One painted part against the limits the reader applies to a whole file: scale, image
    /// (a PNG header within the item size) and colliders; false with a reason when it breaks one.
    static bool CheckPart(const DataModPart& part, std::string* error = nullptr);

    /// Writes the pair folder + fileName + ".ragdollmob" (the record) and ".png" (iconData),
    /// replacing a pair of the same base name. The base name is reduced to a plain file name
    /// first (stored back into fileName). False when either file could not be written.
    static bool WriteModFiles(DataMobFile& record, const std::string& folder);
    /// Deletes both files of the pair.
    static void DeleteModFiles(const std::string& folder, const std::string& fileName);

    // Limits on outside files.
    static constexpr size_t kMaxFileBytes = 8u << 20;
    static constexpr size_t kMaxPngBytes = 1u << 20;
    static constexpr size_t kMaxParts = 32;
    static constexpr size_t kMaxColliders = 32;
    static constexpr size_t kMaxNameLength = 256;
    static constexpr float kMaxLocalExtent = 100.0f;
};

template <>
struct Platform::RecordFields<DataMobFile> {
    using R = DataMobFile;
    static constexpr auto fields =
        std::tuple{Field("idItem", &R::idItem),     Field("fileName", &R::fileName),
                   Field("itemName", &R::itemName), Field("iconData", &R::iconData),
                   Field("category", &R::category), Field("isCanBurn", &R::isCanBurn),
                   Field("isUsing", &R::isUsing),   Field("isReplacedIcon", &R::isReplacedIcon)};
};
