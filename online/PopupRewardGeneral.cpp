/*
 * Shows one reward and closes on a click on the claim button or the overlay. Awake stores the
 * popup in uiMgr, which is where PopupShop finds it to call SetReward.
 */
#include "online/PopupRewardGeneral.h"

#include "framework/GameMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "framework/UIMgr.h"
#include "online/StoreUi.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void PopupRewardGeneral::Awake() {
    BaseUI::Awake();
    GameMgr* game = GameMgr::instance;
    if (game && game->uiMgr) game->uiMgr->popupRewardGeneral = this;
}

void PopupRewardGeneral::GetAllComponents() {
    BaseUI::GetAllComponents();
    imgReward = StoreUi::FindImage(transform(), "img_reward", "PopupRewardGeneral");
    txtReward = StoreUi::FindText(transform(), "txtReward", "PopupRewardGeneral");
}

void PopupRewardGeneral::SetUIEvents() {
    BaseUI::SetUIEvents();
    // Claiming only closes the popup. PopupShop has added the coins before it opens this one, so
    // crediting them here would pay twice.
    TransformExtension::AddOnClickEventToButton(transform(), "bt_claim", [this] { SimplePool::Despawn(gameObject()); });
    TransformExtension::AddOnClickEventToButton(transform(), "overlay", [this] { SimplePool::Despawn(gameObject()); });
}

void PopupRewardGeneral::SetReward(std::shared_ptr<Sprite> spriteReward, int amount) {
    // A null sprite is assigned too, so it replaces the picture of an earlier reward.
    if (Image* image = imgReward.Get()) image->sprite = std::move(spriteReward);
    StoreUi::SetText(txtReward.Get(), "+" + std::to_string(amount));
}

}  // namespace Tumbleworks
