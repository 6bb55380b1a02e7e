/*
 * Turns the item id, stored on the template as text, into the numbers a touch power acts with.
 * Awake looks them up by objectID, so the property has to be applied before the object wakes.
 */
#include "world/BasePowerItemController.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/EnumNames.h"
#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "world/ExplosionBlast.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void BasePowerItemController::DescribeType(ComponentTypeBuilder<BasePowerItemController>& t) {
    t.Property<std::string>(
        "objectID", [](const BasePowerItemController& c) { return EnumName(c.objectID); },
        [](BasePowerItemController& c, const std::string& name) {
            // Case is ignored, but a name that matches no item throws.
            auto id = ParseEnumIgnoreCase<ObjectID>(name);
            if (!id) throw std::invalid_argument("objectID: not an item: " + name);
            c.objectID = *id;
        });
}

void BasePowerItemController::Awake() {
    GameMgr* game = GameMgr::instance;
    // With no game, data manager or row, damage keeps its earlier value.
    if (const auto* row = game && game->gameDataMgr ? game->gameDataMgr->FindDataItem(objectID) : nullptr)
        damage = row->damage;
    radiusEffect = ExplosionBlast::Para(objectID, 1);
}

}  // namespace Tumbleworks
