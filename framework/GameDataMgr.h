#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/DataMobFile.h"
#include "framework/SharedEnums.h"

namespace VexaFramework {

class GameMgr;

/// Outcome of loading the content: on failure, a message naming the table, row and column.
struct ContentStatus {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
};

/// The game's data for the life of the app: item rows, characters' body-part rows, action rows
/// and lists, backgrounds, weather, free coins, the loaded user-made items and the remote
/// new-item and hidden-item lists.
class GameDataMgr {
public:
    struct DataItem {
        ObjectID id = ObjectID::Knife;
        std::string name;
        float mass = 0;
        float damage = 0;
        CategoryItemType groupType = CategoryItemType::Living;
        std::string spriteUIPath;
        std::string prefabPath;
        float rotationSpawnZ = 0;
        bool isHideItem = false;
        bool isCanModEditor = false;
        std::string para1, para2, para3, para4, para5;
    };
    struct DataCharacter {
        BodyType bodyType = BodyType::Head;
        float mass = 0;
        float health = 0;
    };
    struct DataAction {
        ActionObjectType actionId = ActionObjectType::Active;
        std::string name;
        std::string spritePath;
        CategoryAction category = CategoryAction::None;
        bool isTwoState = false;
        bool isOfRound2 = false;
        float angleOfCircle = 0;
    };
    struct DataBackground {
        BackgroundType bgId = BackgroundType::Default;
        std::string prefixPrefabName;
        std::string iconUIPath;
    };
    struct DataWheather {
        WheatherType id = WheatherType::None;
        std::string prefabPath;
        std::string iconUIPath;
    };
    struct DataFreeCoin {
        int32_t reward = 0;
        float probability = 0;
    };

    /// Creates the empty members; Load reads everything. The owner is kept for later managers
    /// and may be null.
    explicit GameDataMgr(GameMgr* owner = nullptr);

    /// Reads every table, then the mod files. A content error is returned, never thrown; on
    /// failure the tables must not be used and start-up ends with the message.
    ContentStatus Load();
    /// Reads every table (LoadData); throws std::runtime_error naming table, row and column.
    void LoadData();
    /// Reads every mod file of GameConfig::PathSaveModFile; bad files are skipped.
    void LoadDataMob();

    const DataItem& GetDataItem(ObjectID weaponID) const;
    /// The row, or null when the id has none.
    const DataItem* FindDataItem(ObjectID id) const;
    std::vector<ObjectID> GetWeaponsGroup(CategoryItemType groupId) const;
    /// Category of the item's row; FireArm for an id without a row.
    CategoryItemType GetCategoryWeapon(ObjectID id) const;
    std::vector<DataAction> GetActionsCategoryItem(CategoryItemType category) const;
    const DataAction& GetDataActionItem(ActionObjectType actiontype) const;
    const DataCharacter& GetDataPartCharacter(ObjectID characterType, BodyType bodyType) const;
    float GetMassCharacter(ObjectID characterType) const;
    float GetTotalHealthCharacter(ObjectID characterType) const;
    float GetTotalMassLeg(ObjectID characterType) const;
    float GetTotalMassHand(ObjectID characterType) const;

    /// The remote lists, each read on the first call only; the texts are the remote values
    /// "NewItems", "HideItemAndroid" and "HideItemIOS".
    void LoadDataItemNew(std::string_view remoteNewItems);
    void LoadDataItemHide(std::string_view remoteHideAndroid, std::string_view remoteHideIOS);
    bool IsNewItem(ObjectID id) const;
    bool IsHideItem(ObjectID weaponID) const;
    /// Ordinal comparison with the loaded items' file names.
    bool IsMobFileExits(std::string_view fileName) const;

    GameMgr* gameMgr = nullptr;
    std::vector<DataItem> dataWeapons;
    std::map<ObjectID, DataItem> dictDataWeapons;
    /// Characters in the order their rows appear, with their body-part rows in table order.
    std::vector<std::pair<ObjectID, std::vector<DataCharacter>>> dictCsvDataChar;
    std::map<ObjectID, std::map<BodyType, DataCharacter>> dictDataCharacters;
    std::vector<DataAction> dataActions;
    std::map<ActionObjectType, DataAction> dictDataActions;
    std::map<CategoryItemType, const std::vector<ActionObjectType>*> dictActionOfCategoryItem;
    std::map<CategoryItemType, const std::vector<ActionObjectType>*> dictMiniActionOfCategoryItem;
    std::vector<DataBackground> dataBackgrounds;
    std::map<WheatherType, DataWheather> dictDataWheathers;
    std::vector<DataFreeCoin> dataFreeCoin;
    std::vector<std::shared_ptr<DataMobFile>> dataMob;
    std::shared_ptr<DataMobFile> mobFileLoaded;
    std::vector<ObjectID> newItems;
    std::vector<ObjectID> hideItemsAndroid;
    std::vector<ObjectID> hideItemsIOS;

private:
    const std::vector<DataCharacter>& CharacterRows(ObjectID characterType) const;
    float PartMass(ObjectID characterType, BodyType bodyType) const;
    bool loadedNewItems_ = false;
    bool loadedHideItems_ = false;
    std::set<std::string> refusedModFiles_;  // each named in the log once
};

}  // namespace VexaFramework

template <>
struct Platform::RecordFields<VexaFramework::GameDataMgr::DataItem> {
    using R = VexaFramework::GameDataMgr::DataItem;
    static constexpr auto fields = std::tuple{Field("id", &R::id),
                                              Field("name", &R::name),
                                              Field("mass", &R::mass),
                                              Field("damage", &R::damage),
                                              Field("groupType", &R::groupType),
                                              Field("spriteUIPath", &R::spriteUIPath),
                                              Field("prefabPath", &R::prefabPath),
                                              Field("rotationSpawnZ", &R::rotationSpawnZ),
                                              Field("isHideItem", &R::isHideItem),
                                              Field("isCanModEditor", &R::isCanModEditor),
                                              Field("para1", &R::para1),
                                              Field("para2", &R::para2),
                                              Field("para3", &R::para3),
                                              Field("para4", &R::para4),
                                              Field("para5", &R::para5)};
};
template <>
struct Platform::RecordFields<VexaFramework::GameDataMgr::DataCharacter> {
    using R = VexaFramework::GameDataMgr::DataCharacter;
    static constexpr auto fields =
        std::tuple{Field("bodyType", &R::bodyType), Field("mass", &R::mass), Field("health", &R::health)};
};
template <>
struct Platform::RecordFields<VexaFramework::GameDataMgr::DataAction> {
    using R = VexaFramework::GameDataMgr::DataAction;
    static constexpr auto fields =
        std::tuple{Field("actionId", &R::actionId),          Field("name", &R::name),
                   Field("spritePath", &R::spritePath),      Field("category", &R::category),
                   Field("isTwoState", &R::isTwoState),      Field("isOfRound2", &R::isOfRound2),
                   Field("angleOfCircle", &R::angleOfCircle)};
};
template <>
struct Platform::RecordFields<VexaFramework::GameDataMgr::DataBackground> {
    using R = VexaFramework::GameDataMgr::DataBackground;
    static constexpr auto fields = std::tuple{Field("bgId", &R::bgId), Field("prefixPrefabName", &R::prefixPrefabName),
                                              Field("iconUIPath", &R::iconUIPath)};
};
template <>
struct Platform::RecordFields<VexaFramework::GameDataMgr::DataWheather> {
    using R = VexaFramework::GameDataMgr::DataWheather;
    static constexpr auto fields =
        std::tuple{Field("id", &R::id), Field("prefabPath", &R::prefabPath), Field("iconUIPath", &R::iconUIPath)};
};
template <>
struct Platform::RecordFields<VexaFramework::GameDataMgr::DataFreeCoin> {
    using R = VexaFramework::GameDataMgr::DataFreeCoin;
    static constexpr auto fields = std::tuple{Field("reward", &R::reward), Field("probability", &R::probability)};
};
