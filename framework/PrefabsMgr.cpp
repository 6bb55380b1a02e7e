/*
 * Resolves a key to a template in two steps: Init fills two maps with paths, and a lookup finds
 * the row, which loads its template and keeps it. Init must run before the lookups and only once,
 * since an unknown key and a second registration both throw. The weapon rows have to be in the
 * game data manager by then.
 */
#include "framework/PrefabsMgr.h"

#include <stdexcept>

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

using namespace Platform;

namespace VexaFramework {

std::shared_ptr<const Template> PrefabsMgr::PrefabInfo::ObjectPrefab() {
    if (prefab_) return prefab_;
    auto t = Resources::Load<Template>(resoucePath);
    if (t && t->valid()) {
        prefab_ = t;
    } else if (!reportedMissing_) {
        reportedMissing_ = true;
        if (item_) Log::Warning("PrefabsMgr: " + resoucePath + " is not built yet");
        else Log::Error("PrefabsMgr: missing template " + resoucePath);
    }
    return prefab_;
}

PrefabsMgr::PrefabsMgr(GameMgr* owner) : gameMgr(owner) {}

void PrefabsMgr::Register(PrefabKey key, const std::string& path, bool item) {
    // When the key exists, emplace leaves the earlier row as it was.
    if (!dictPrefabs.emplace(key, PrefabInfo(path, item)).second)
        throw std::invalid_argument("PrefabsMgr: " + key.ToString() + " registered twice");
}

void PrefabsMgr::Init() {
    for (auto& [key, path] : PrefabConfig::PrefabPath()) Register(key, path);
    // Without a game manager or its data the weapon rows are left out, and asking for one later
    // throws.
    if (gameMgr && gameMgr->gameDataMgr)
        for (auto& row : gameMgr->gameDataMgr->dataWeapons) Register(PrefabKey(row.id), row.prefabPath, true);
    for (auto& [id, path] : PrefabConfig::ModTemplatePath())
        if (!dictModPrefabs.emplace(id, PrefabInfo(path)).second)
            throw std::invalid_argument("PrefabsMgr: mod template " + EnumName(id) + " registered twice");
}

std::shared_ptr<const Template> PrefabsMgr::GetPrefab(PrefabKey key) {
    auto it = dictPrefabs.find(key);
    if (it == dictPrefabs.end()) throw std::invalid_argument("PrefabsMgr: no template for " + key.ToString());
    return it->second.ObjectPrefab();
}

std::shared_ptr<const Template> PrefabsMgr::GetModTemplatePrefab(ObjectID key) {
    auto it = dictModPrefabs.find(key);
    if (it == dictModPrefabs.end()) throw std::invalid_argument("PrefabsMgr: no mod template for " + EnumName(key));
    return it->second.ObjectPrefab();
}

std::shared_ptr<const Template> PrefabsMgr::GetRandomBloodSplash() {
    static constexpr PrefabName splashes[] = {PrefabName::BloodSplash1, PrefabName::BloodSplash2,
                                              PrefabName::BloodSplash3, PrefabName::BloodSplash4};
    // Relies on Range leaving out its upper bound: 0..99 divided by 25 gives the indices 0..3,
    // with 25 numbers for each splash. A draw of 74 gives 2, BloodSplash3.
    int r = Random::Range(0, 100);
    return GetPrefab(splashes[r / 25]);
}

}  // namespace VexaFramework
