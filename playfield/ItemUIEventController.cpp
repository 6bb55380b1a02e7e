/*
 * Passes an item button's press and release on to the play field with idItem, which is stored as
 * JSON by its enum name. A release then asks for an ad whether or not a play field was there to
 * take it.
 */
#include "playfield/ItemUIEventController.h"

#include <optional>
#include <stdexcept>

#include "framework/GameMgr.h"
#include "playfield/GameplayMgr.h"
#include "services/AdsMgr.h"

using namespace Platform;

namespace Tumbleworks {

void ItemUIEventController::DescribeType(ComponentTypeBuilder<ItemUIEventController>& t) {
    t.Property<nlohmann::json>(
        "idItem", [](const ItemUIEventController& c) { return nlohmann::json(VexaFramework::EnumName(c.idItem)); },
        [](ItemUIEventController& c, const nlohmann::json& j) {
            std::optional<ObjectID> id;
            if (j.is_string()) id = VexaFramework::ParseEnumIgnoreCase<ObjectID>(j.get<std::string>());
            // A value that is not a string, or a name the enum lacks, leaves id empty and throws
            // before the assignment, so idItem keeps its old value.
            if (!id) throw std::invalid_argument("idItem: not an item: " + j.dump());
            c.idItem = *id;
        });
}

void ItemUIEventController::OnPointerDown(PointerEventData&) {
    if (GameplayMgr* field = GameplayMgr::Current()) field->OnPointerDownItem(idItem);
}

void ItemUIEventController::OnPointerUp(PointerEventData&) {
    if (GameplayMgr* field = GameplayMgr::Current()) field->OnPointerUpItem(idItem);
    auto* game = VexaFramework::GameMgr::instance;
    if (game && game->adsMgr)
        game->adsMgr->ShowAds(VexaFramework::AdsNetwork::Applovin, VexaFramework::AdsType::Interstitial,
                              VexaFramework::AdditionAdsType::General);
}

}  // namespace Tumbleworks
