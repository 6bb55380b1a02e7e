/*
 * Turns digit keys into item choices on the current playfield. The object joins the engine's
 * systems while it lives, and each input step looks the pressed keys up in a table.
 */
#include "app/DevItemKeys.h"

#include <utility>

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "playfield/GameplayMgr.h"

using namespace Platform;

namespace {
// Each key maps to the item it chooses; a new shortcut needs only a new row here.
const std::pair<Key, ObjectID> kItems[] = {
    {Key::Num0, ObjectID::None},  {Key::Num1, ObjectID::Wood},  {Key::Num2, ObjectID::BrickCube},
    {Key::Num3, ObjectID::Steel}, {Key::Num4, ObjectID::Glass},
};
}  // namespace

DevItemKeys::DevItemKeys() { Engine::Get().AddSystem(this); }

DevItemKeys::~DevItemKeys() {
    if (Engine::Exists()) Engine::Get().RemoveSystem(this);
}

void DevItemKeys::OnInput() {
    if (VexaFramework::GeneralVariables::isInHome) return;
    Tumbleworks::GameplayMgr* field = Tumbleworks::GameplayMgr::Current();
    VexaFramework::GameMgr* game = VexaFramework::GameMgr::instance;
    // The managers are looked up anew each time, and keys do nothing while one is absent.
    if (!field || !game || !game->gameDataMgr) return;
    for (auto [key, id] : kItems) {
        if (!Input::GetKeyDown(key)) continue;
        // None is no real item, so its category is fixed here instead of being looked up.
        CategoryItemType category =
            id == ObjectID::None ? CategoryItemType::Living : game->gameDataMgr->GetCategoryWeapon(id);
        field->ClickItem(category, id);
        Log::Info("chosen to drop: " + VexaFramework::EnumName(id));
    }
}
