/*
 * Finds an item's row through the game manager and turns its para1 text into a finite float, with
 * 0 standing for whatever cannot be used.
 */
#include "world/MechanismRow.h"

#include <cmath>

#include "framework/EnumNames.h"
#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"

namespace Tumbleworks {

float MechanismRow::Para1(ObjectID id) {
    VexaFramework::GameMgr* game = VexaFramework::GameMgr::instance;
    const auto* row = game && game->gameDataMgr ? game->gameDataMgr->FindDataItem(id) : nullptr;
    // A missing manager or row gives 0 without a log entry; the warning below is for unusable
    // text.
    if (!row) return 0;
    std::optional<float> v = Platform::Invariant::ParseFloat(row->para1);
    if (!v || !std::isfinite(*v)) {
        Platform::Log::Warning("mechanism " + VexaFramework::EnumName(id) + ": para1 \"" + row->para1 +
                               "\" is not a number");
        return 0;
    }
    return *v;
}

}  // namespace Tumbleworks
