/*
 * Turns the shipped tables into checked lookup maps and answers item, action, character and mod
 * queries from them. Load runs LoadData, which throws at the first bad cell, duplicate or gap, and
 * hands the message back as a status; mod files are read only after the tables hold. Within
 * LoadData the item rows come first, because they name the body-part tables read next, and the
 * action rows come before the menu lists checked against them. The remote lists arrive by separate
 * calls, and the new-item list must follow the tables, since it is checked against the item rows.
 */
#include "framework/GameDataMgr.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "framework/CSVSerializer.h"
#include "framework/FileUltil.h"
#include "framework/GameConfig.h"
#include "framework/UltilsFuntion.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"

namespace VexaFramework {

namespace {

// Rows count from 1 here, and row 0 or an empty column leaves that part out. ("dataItems", 3,
// "para5", "x") gives "dataItems, row 3, column para5: x"; with row 0 and no column it gives
// "dataItems: x".
[[noreturn]] void ContentError(std::string_view table, int row, std::string_view column, const std::string& why) {
    std::string where(table);
    if (row > 0) where += ", row " + std::to_string(row);
    if (!column.empty()) where += ", column " + std::string(column);
    throw std::runtime_error(where + ": " + why);
}

// Reads one shipped table; a missing or empty resource, or a bad cell, is a content error.
template <class T>
std::vector<T> ReadTable(std::string_view table) {
    std::string text = UltilsFuntion::LoadTextFile(table);
    try {
        return CSVSerializer::Deserialize<T>(text);
    } catch (const CSVSerializer::Error& e) {
        // A negative row marks an error of the table as a whole, so no row or column is named.
        // ContentError does not return, so the call below sees only errors tied to a row.
        if (e.row < 0) ContentError(table, 0, "", text.empty() ? "table is missing or empty" : e.what());
        ContentError(table, e.row, e.column, e.what());
    }
}

// Pairs each category with its menu and mini-bar lists. A category left out here gets no entry in
// the two action maps, and GetActionsCategoryItem then throws for it.
const std::vector<
    std::pair<CategoryItemType, std::pair<const std::vector<ActionObjectType>*, const std::vector<ActionObjectType>*>>>&
ActionLists() {
    using C = CategoryItemType;
    using G = GameConfig;
    // Holds addresses of the static GameConfig lists, not copies, so the pointers handed on from
    // here stay valid for the whole run.
    static const std::vector<
        std::pair<C, std::pair<const std::vector<ActionObjectType>*, const std::vector<ActionObjectType>*>>>
        lists{
            {C::Living, {&G::actionLiving, &G::miniActionLiving}},
            {C::Stabbing, {&G::actionStabbing, &G::miniActionStabbing}},
            {C::FireArm, {&G::actionFireArm, &G::miniActionFireArm}},
            {C::Explosive, {&G::actionExplosive, &G::miniActionExplosive}},
            {C::Material, {&G::actionMaterial, &G::miniActionMaterial}},
            {C::Chemical, {&G::actionChemical, &G::miniActionChemical}},
            {C::Vehicle, {&G::actionVehicle, &G::miniActionVehicle}},
            {C::Clothes, {&G::actionClothes, &G::miniActionClothes}},
            {C::Mechanics, {&G::actionMechanics, &G::miniActionMechanics}},
        };
    return lists;
}

// Splits a remote list at every ',' and keeps the pieces that name an item.
std::vector<ObjectID> ParseRemoteList(std::string_view value) {
    std::vector<ObjectID> ids;
    // A piece that names no item is dropped without a log line. Repeats are kept, which does not
    // matter to a list that is only searched.
    for (const auto& piece : UltilsFuntion::Split(value, ','))
        if (auto id = ParseEnumIgnoreCase<ObjectID>(piece)) ids.push_back(*id);
    return ids;
}

}  // namespace

GameDataMgr::GameDataMgr(GameMgr* owner) : gameMgr(owner) {}

ContentStatus GameDataMgr::Load() {
    try {
        LoadData();
    } catch (const std::exception& e) {
        return {false, e.what()};
    }
    // Reached only with good tables. A refused mod file is skipped inside and does not change the
    // returned status.
    LoadDataMob();
    return {};
}

// Meant to run once per manager: the maps are not cleared first, so a second run would stop at the
// first item row as a duplicate.
void GameDataMgr::LoadData() {
    // The shared lists are filled by this loader alone; starting them empty keeps a second
    // manager (tests) from doubling them.
    GameConfig::itemsLiving.clear();
    GameConfig::humansId.clear();
    dataWeapons = ReadTable<DataItem>("dataItems");
    dataActions = ReadTable<DataAction>("dataAction");
    dataBackgrounds = ReadTable<DataBackground>("dataBackground");

    for (size_t i = 0; i < dataWeapons.size(); ++i) {
        const DataItem& item = dataWeapons[i];
        // Index 0 is reported as row 1, which also keeps it clear of the 0 that means no row.
        const int row = static_cast<int>(i) + 1;
        // emplace leaves an existing entry alone and returns false, so a repeated id is caught
        // before anything is overwritten.
        if (!dictDataWeapons.emplace(item.id, item).second)
            ContentError("dataItems", row, "id", "duplicate id " + EnumName(item.id));
        // Only Living rows go on: for them para3 must be a boolean and para5 names a body-part
        // table. Other categories' para columns are not checked here.
        if (item.groupType != CategoryItemType::Living) continue;
        GameConfig::itemsLiving.push_back(item.id);
        auto takesLayer = Platform::Invariant::ParseBool(item.para3);
        if (!takesLayer)
            ContentError("dataItems", row, "para3", "a Living row needs True or False, got \"" + item.para3 + "\"");
        // humansId is therefore a subset of itemsLiving, in the same table order.
        if (*takesLayer) GameConfig::humansId.push_back(item.id);
        // A Living row may go without a body-part table. It loads, but the mass, health and part
        // queries throw for it.
        if (item.para5.empty()) continue;
        // Tested before ReadTable so that the message points at the item row holding the bad name,
        // not just at the table that could not be read.
        if (UltilsFuntion::LoadTextFile(item.para5).empty())
            ContentError("dataItems", row, "para5", "body-part table \"" + item.para5 + "\" is missing or empty");
        dictCsvDataChar.emplace_back(item.id, ReadTable<DataCharacter>(item.para5));
    }

    // Indexes the same rows by body type for single-part lookups, while the vector stays for the
    // sums. Refusing duplicates keeps both views equal: no row is summed that a lookup could not
    // reach.
    for (const auto& [id, rows] : dictCsvDataChar) {
        std::map<BodyType, DataCharacter> parts;
        for (size_t i = 0; i < rows.size(); ++i)
            if (!parts.emplace(rows[i].bodyType, rows[i]).second)
                ContentError(dictDataWeapons.at(id).para5, static_cast<int>(i) + 1, "bodyType",
                             "duplicate body type " + EnumName(rows[i].bodyType));
        dictDataCharacters[id] = std::move(parts);
    }

    for (size_t i = 0; i < dataActions.size(); ++i) {
        const DataAction& action = dataActions[i];
        const int row = static_cast<int>(i) + 1;
        if (!dictDataActions.emplace(action.actionId, action).second)
            ContentError("dataAction", row, "actionId", "duplicate action " + EnumName(action.actionId));
        // An empty path is allowed and means no sprite; a path that is given must load.
        if (!action.spritePath.empty() && !UltilsFuntion::LoadSpriteFromPath(action.spritePath))
            ContentError("dataAction", row, "spritePath", "no sprite \"" + action.spritePath + "\"");
    }

    // The menus build a button for every listed action, and a bar menu's button lives in a group
    // that the first row's category opens: a gap here would be a missing button in play.
    for (const auto& [category, lists] : ActionLists()) {
        for (const auto* list : {lists.first, lists.second})
            for (ActionObjectType action : *list)
                if (!dictDataActions.count(action))
                    ContentError(
                        "dataAction", 0, "actionId",
                        "no row for " + EnumName(action) + ", which the " + EnumName(category) + " menus offer");
        // A named copy: clang 14 cannot capture a structured binding in a lambda.
        const std::vector<ActionObjectType>& menu = *lists.first;
        // An empty menu yields end(), so front() is not called on it. For any other menu the loop
        // above has already proved that the row exists.
        auto first = menu.empty() ? dataActions.end()
                                  : std::find_if(dataActions.begin(), dataActions.end(),
                                                 [&](const DataAction& a) { return a.actionId == menu.front(); });
        if (first != dataActions.end() && first->category == CategoryAction::None)
            ContentError("dataAction", static_cast<int>(first - dataActions.begin()) + 1, "category",
                         "the first action of the " + EnumName(category) + " menu, " + EnumName(lists.first->front()) +
                             ", needs a category other than None");
        // Stored only after both lists passed, so every action reached through these maps has a
        // row.
        dictActionOfCategoryItem[category] = lists.first;
        dictMiniActionOfCategoryItem[category] = lists.second;
    }

    // The vector serves only to give row numbers in errors; the map is what stays.
    auto weather = ReadTable<DataWheather>("dataWheather");
    for (size_t i = 0; i < weather.size(); ++i)
        if (!dictDataWheathers.emplace(weather[i].id, weather[i]).second)
            ContentError("dataWheather", static_cast<int>(i) + 1, "id", "duplicate weather " + EnumName(weather[i].id));

    dataFreeCoin = ReadTable<DataFreeCoin>("dataCoinFree");
}

// The pointer refers to the map's own entry, so it stays valid while that entry exists and must
// not be kept beyond the manager.
const GameDataMgr::DataItem* GameDataMgr::FindDataItem(ObjectID id) const {
    auto it = dictDataWeapons.find(id);
    return it == dictDataWeapons.end() ? nullptr : &it->second;
}

const GameDataMgr::DataItem& GameDataMgr::GetDataItem(ObjectID weaponID) const {
    if (const DataItem* item = FindDataItem(weaponID)) return *item;
    throw std::out_of_range("no item row for " + EnumName(weaponID));
}

// Walks the row vector, not the map, so the ids come out in table order. A category without items
// gives an empty list.
std::vector<ObjectID> GameDataMgr::GetWeaponsGroup(CategoryItemType groupId) const {
    std::vector<ObjectID> ids;
    for (const auto& item : dataWeapons)
        if (item.groupType == groupId) ids.push_back(item.id);
    return ids;
}

// A caller that must tell a missing row from a real FireArm item should use FindDataItem.
CategoryItemType GameDataMgr::GetCategoryWeapon(ObjectID id) const {
    for (const auto& item : dataWeapons)
        if (item.id == id) return item.groupType;
    return CategoryItemType::FireArm;
}

// Returns copies of the rows in menu order. Throws for a category without a list; after a
// successful load the lookup of each listed action succeeds.
std::vector<GameDataMgr::DataAction> GameDataMgr::GetActionsCategoryItem(CategoryItemType category) const {
    auto it = dictActionOfCategoryItem.find(category);
    if (it == dictActionOfCategoryItem.end()) throw std::out_of_range("no action list for " + EnumName(category));
    std::vector<DataAction> rows;
    for (ActionObjectType action : *it->second) rows.push_back(GetDataActionItem(action));
    return rows;
}

const GameDataMgr::DataAction& GameDataMgr::GetDataActionItem(ActionObjectType actiontype) const {
    auto it = dictDataActions.find(actiontype);
    if (it == dictDataActions.end()) throw std::out_of_range("no action row for " + EnumName(actiontype));
    return it->second;
}

// The two lookups fail with different messages, one for a character without a table and one for a
// table without that body type.
const GameDataMgr::DataCharacter& GameDataMgr::GetDataPartCharacter(ObjectID characterType, BodyType bodyType) const {
    auto it = dictDataCharacters.find(characterType);
    if (it == dictDataCharacters.end()) throw std::out_of_range("no body-part table for " + EnumName(characterType));
    auto part = it->second.find(bodyType);
    if (part == it->second.end())
        throw std::out_of_range("no " + EnumName(bodyType) + " row for " + EnumName(characterType));
    return part->second;
}

const std::vector<GameDataMgr::DataCharacter>& GameDataMgr::CharacterRows(ObjectID characterType) const {
    for (const auto& [id, rows] : dictCsvDataChar)
        if (id == characterType) return rows;
    throw std::out_of_range("no body-part table for " + EnumName(characterType));
}

float GameDataMgr::PartMass(ObjectID characterType, BodyType bodyType) const {
    return GetDataPartCharacter(characterType, bodyType).mass;
}

// Adds each row once, whatever its body type: rows of mass 5, 2.5 and 1 give 8.5.
float GameDataMgr::GetMassCharacter(ObjectID characterType) const {
    float sum = 0;
    for (const auto& row : CharacterRows(characterType)) sum += row.mass;
    return sum;
}

float GameDataMgr::GetTotalHealthCharacter(ObjectID characterType) const {
    float sum = 0;
    for (const auto& row : CharacterRows(characterType)) sum += row.health;
    return sum;
}

// Counts each of the three parts once: 4, 3 and 1 give 8. A character lacking any of them throws
// instead of giving a partial sum.
float GameDataMgr::GetTotalMassLeg(ObjectID characterType) const {
    float sum = PartMass(characterType, BodyType::UpperLeg);
    sum += PartMass(characterType, BodyType::LowerLeg);
    sum += PartMass(characterType, BodyType::Foot);
    return sum;
}

float GameDataMgr::GetTotalMassHand(ObjectID characterType) const {
    return PartMass(characterType, BodyType::Arm) + PartMass(characterType, BodyType::Hand);
}

// The flag is set before the text is read, so even an empty first text uses up the one call.
// Called before the tables are loaded, it would leave the list empty for good.
void GameDataMgr::LoadDataItemNew(std::string_view remoteNewItems) {
    if (loadedNewItems_) return;
    loadedNewItems_ = true;
    // Remote text of any length: home makes a tile per entry, so the list keeps each item once
    // and can never outgrow the items there are.
    std::set<ObjectID> kept;
    size_t unknown = 0;
    for (const auto& piece : UltilsFuntion::Split(remoteNewItems, ',')) {
        // The limit is the number of item rows. Once every item is kept, the rest of the text is
        // neither parsed nor counted as unknown.
        if (kept.size() >= dictDataWeapons.size()) break;
        // Blank pieces, such as the one a trailing comma can leave, are not reported as unknown
        // names.
        if (Platform::Invariant::Trim(piece).empty()) continue;
        auto id = ParseEnumIgnoreCase<ObjectID>(piece);
        // An id that parses but has no item row counts as unknown too. If Knife has a row and
        // Bogus is no item, "Knife,knife,Bogus" keeps one entry and counts one unknown; the repeat
        // is dropped silently.
        if (!id || !dictDataWeapons.contains(*id)) ++unknown;
        else if (kept.insert(*id).second) newItems.push_back(*id);
    }
    // One line with a count, so a long remote text cannot flood the log.
    if (unknown > 0)
        Platform::Log::Warning("GameDataMgr: " + std::to_string(unknown) +
                               " names of the remote NewItems list name no item; skipped");
    UltilsFuntion::ShuffleList(newItems);
}

// One flag covers both lists, so both texts must be at hand on the first call.
void GameDataMgr::LoadDataItemHide(std::string_view remoteHideAndroid, std::string_view remoteHideIOS) {
    if (loadedHideItems_) return;
    loadedHideItems_ = true;
    hideItemsAndroid = ParseRemoteList(remoteHideAndroid);
    hideItemsIOS = ParseRemoteList(remoteHideIOS);
}

bool GameDataMgr::IsNewItem(ObjectID id) const {
    return std::find(newItems.begin(), newItems.end(), id) != newItems.end();
}

// Throws for an id without an item row, even when a remote list names it. The row's own flag hides
// the item whatever the remote text says.
bool GameDataMgr::IsHideItem(ObjectID weaponID) const {
    return GetDataItem(weaponID).isHideItem ||
           std::find(hideItemsAndroid.begin(), hideItemsAndroid.end(), weaponID) != hideItemsAndroid.end();
}

// Names are stored without their extension, so "car" matches the file "car.ragdollmob" and the
// full file name does not.
bool GameDataMgr::IsMobFileExits(std::string_view fileName) const {
    for (const auto& mob : dataMob) {
        Platform::Log::Info(mob->fileName);
        if (mob->fileName == fileName) return true;
    }
    return false;
}

void GameDataMgr::LoadDataMob() {
    const std::string& folder = GameConfig::PathSaveModFile;
    // The folder is empty until SetFolders has run; with no folder, no mod is loaded and nothing
    // is logged.
    if (folder.empty()) return;
    for (const auto& path : FileUltil::GetAllFilesNameInDirectory(folder, GameConfig::ModExtension)) {
        // Outside files: an unreadable, oversized or invalid one is skipped and stays in the folder.
        std::string name = std::filesystem::path(path).filename().string();
        std::string error;
        std::shared_ptr<DataMobFile> record;
        // The size limit goes to the reader, so parsing starts only on text that was read within
        // it. Either step can leave the record null, and both report through the same error
        // string.
        if (auto text = FileUltil::ReadFile(path, DataMobFile::kMaxFileBytes, &error))
            record = DataMobFile::FromJson(*text, &error);
        if (!record) {
            // Named once, so the player can find the file that does not show up.
            if (refusedModFiles_.insert(name).second)
                Platform::Log::Warning("Mod file " + name + " refused: " + (error.empty() ? "unreadable" : error));
            continue;
        }
        // Cuts at the last dot only: "car.v2.ragdollmob" becomes "car.v2". This is the name
        // IsMobFileExits compares.
        record->fileName = name.substr(0, name.rfind('.'));
        dataMob.push_back(std::move(record));
    }
}

}  // namespace VexaFramework
