/*
 * Maps the material of a hit object to an optional spark and an optional sound, then shows them.
 * Lookup only reads the object and the table, so a caller can pass other rows or change the result
 * before giving it to Show, where an empty optional skips that half of the effect.
 */
#include "weapons/BulletHitMaterial.h"

#include <algorithm>

#include "framework/AudioMgr.h"
#include "framework/GameMgr.h"
#include "framework/PrefabsMgr.h"
#include "framework/SimplePool.h"
#include "platform/core/GameObject.h"
#include "playfield/IGeneralObject.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
// Lookup takes the first row that matches, so a second row for the same material would have no
// effect.
constexpr BulletHitMaterial::Row kDefaultRows[] = {
    {MaterialType::None, std::nullopt, std::nullopt},
    {MaterialType::Meat, PrefabName::BloodSpark, std::nullopt},
    {MaterialType::Plastic, PrefabName::PlasticSpark, std::nullopt},
    {MaterialType::Wood, PrefabName::WoodSpark, SoundID::WallHit},
    {MaterialType::Metal, PrefabName::MetalSpark, SoundID::SteelHit},
    {MaterialType::Concrete, PrefabName::BrickSpark, SoundID::WallHit},
    {MaterialType::Fabric, PrefabName::BrickSpark, std::nullopt},
    {MaterialType::Snow, PrefabName::SnowSpark, SoundID::WallHit},
};
}  // namespace

// The span points into a static array, so it stays valid for as long as the program runs.
std::span<const BulletHitMaterial::Row> BulletHitMaterial::DefaultRows() { return kDefaultRows; }

BulletHitMaterial::Effect BulletHitMaterial::Lookup(GameObject* hitObject, std::span<const Row> rows, Effect unknown) {
    IGeneralObject* general = hitObject ? hitObject->GetComponent<IGeneralObject>() : nullptr;
    if (!general) return unknown;
    MaterialType m = general->GetMaterialObject();
    auto it = std::find_if(rows.begin(), rows.end(), [m](const Row& r) { return r.material == m; });
    if (it == rows.end()) return {};
    return {it->spark, it->sound};
}

void BulletHitMaterial::Show(const Effect& effect, Vector2 point) {
    GameMgr* game = GameMgr::instance;
    // Without a game manager nothing is shown; its prefab and audio managers are checked
    // separately, so a missing one drops only its own half.
    if (!game) return;
    if (effect.spark && game->prefabMgr)
        if (auto prefab = game->prefabMgr->GetPrefab(*effect.spark)) SimplePool::Spawn(prefab, {point.x, point.y, 0});
    if (effect.sound && game->audioMgr) game->audioMgr->PlaySound(*effect.sound, false);
}

}  // namespace Tumbleworks
