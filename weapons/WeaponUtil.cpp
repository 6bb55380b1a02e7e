/*
 * Wraps the game's managers for the weapons, so that a missing manager gives a neutral answer: not
 * paused, no template, or 0. Callers must therefore accept a null template and zero parameters as
 * normal results. EjectCasing builds on the same rule and does nothing when it gets no template.
 */
#include "weapons/WeaponUtil.h"

#include <stdexcept>
#include <string>

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/PrefabsMgr.h"
#include "framework/SimplePool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

bool WeaponUtil::IsPaused() {
    GameMgr* game = GameMgr::instance;
    return game && game->generalVariables && game->generalVariables->isPauseGame;
}

std::shared_ptr<const Template> WeaponUtil::LoadPrefab(PrefabName name, std::string_view who) {
    GameMgr* game = GameMgr::instance;
    if (!game || !game->prefabMgr) return nullptr;
    try {
        return game->prefabMgr->GetPrefab(name);  // a missing resource logs itself
    } catch (const std::invalid_argument&) {
        // Reached when GetPrefab rejects the name by throwing; other exceptions pass through to
        // the caller.
        Log::Error(std::string(who) + ": no template " + EnumName(name));
        return nullptr;
    }
}

float WeaponUtil::ParaFloat(ObjectID id, int index) {
    GameMgr* game = GameMgr::instance;
    const GameDataMgr::DataItem* row = game && game->gameDataMgr ? game->gameDataMgr->FindDataItem(id) : nullptr;
    if (!row) return 0;
    const std::string* texts[] = {&row->para1, &row->para2, &row->para3, &row->para4, &row->para5};
    // The index counts from 1, so 3 reads texts[2], which is para3. An index outside 1 to 5 gives
    // 0 without a warning, and the check has to come before the array is read.
    if (index < 1 || index > 5) return 0;
    if (auto v = Invariant::ParseFloat(*texts[index - 1])) return *v;
    Log::Warning("WeaponUtil: para" + std::to_string(index) + " of " + EnumName(id) + " is not a number");
    return 0;
}

float WeaponUtil::RowDamage(ObjectID id) {
    GameMgr* game = GameMgr::instance;
    const GameDataMgr::DataItem* row = game && game->gameDataMgr ? game->gameDataMgr->FindDataItem(id) : nullptr;
    return row ? row->damage : 0;
}

// The gun must not be null, while the template and the point may be.
void WeaponUtil::EjectCasing(const std::shared_ptr<const Template>& prefab, Transform* point, const Transform* gun) {
    if (!prefab || !point) return;
    GameObject* casing = SimplePool::Spawn(prefab, point->position(), point->rotationZ());
    if (!casing) return;
    casing->transform()->SetLocalScale(gun->localScale());
    if (auto* body = casing->GetComponent<Rigidbody2D>()) {
        float k = Random::Range(0.2f, 0.6f);
        // With k = 0.4 the casing moves at 1.5 along the point's up and 0.6 against its right.
        body->SetVelocity((point->up() - point->right() * k) * 1.5f);
        body->SetAngularVelocity(Random::Range(-500.0f, 500.0f));
    }
}

}  // namespace Tumbleworks
