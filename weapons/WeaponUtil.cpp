#include "weapons/WeaponUtil.h"

#include <stdexcept>
#include <string>

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/PrefabsMgr.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"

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
        Log::Error(std::string(who) + ": no template " + EnumName(name));
        return nullptr;
    }
}

float WeaponUtil::ParaFloat(ObjectID id, int index) {
    GameMgr* game = GameMgr::instance;
    const GameDataMgr::DataItem* row = game && game->gameDataMgr ? game->gameDataMgr->FindDataItem(id) : nullptr;
    if (!row) return 0;
    const std::string* texts[] = {&row->para1, &row->para2, &row->para3, &row->para4, &row->para5};
    if (index < 1 || index > 5) return 0;
    if (auto v = Invariant::ParseFloat(*texts[index - 1])) return *v;
    Log::Warning("WeaponUtil: para" + std::to_string(index) + " of " + EnumName(id) + " is not a number");
    return 0;
}

}  // namespace Tumbleworks
