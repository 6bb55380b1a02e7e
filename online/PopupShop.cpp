/*
 * Shows the coin balance and the tabs, and pays a random number of coins after a rewarded ad.
 * Awake copies the odds from gameDataMgr into dataRandomCoin; OnClickFreeCoin starts the ad, whose
 * callback draws with DrawAmount and hands the result to OnFreeCoinReward. Start writes the
 * balance once, and from then on onCoinChange updates it.
 */
#include "online/PopupShop.h"

#include "framework/GameConfig.h"
#include "framework/GameDataMgr.h"
#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/PopupMgr.h"
#include "framework/PrefsMgr.h"
#include "framework/SimplePool.h"
#include "framework/SpriteMgr.h"
#include "framework/TransformExtension.h"
#include "framework/UIMgr.h"
#include "framework/UltilsFuntion.h"
#include "online/PopupRewardGeneral.h"
#include "online/ServerMgr.h"
#include "online/StoreUi.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AdsMgr.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void PopupShop::Awake() {
    GameMgr* game = GameMgr::instance;
    if (game && game->uiMgr) game->uiMgr->popupShop = this;
    BaseUI::Awake();
    // Rows are appended, so a second run would double the table. The reward is stored as the value
    // that DrawAmount reads back as an int.
    if (game && game->gameDataMgr)
        for (const auto& row : game->gameDataMgr->dataFreeCoin)
            dataRandomCoin.push_back(RandomData{row.reward, row.probability, nullptr});
}

void PopupShop::GetAllComponents() {
    BaseUI::GetAllComponents();
    Transform* root = transform();
    txt_Coin = StoreUi::FindText(root, "txtCoin", "PopupShop");
    trContainBtTabs = TransformExtension::FindTransformRecursive(root, "buttonTabs");
    trContentTabs = TransformExtension::FindTransformRecursive(root, "contentTabs");
    if (!trContainBtTabs || !trContentTabs)
        Log::Error("PopupShop: the layout has no \"buttonTabs\" or \"contentTabs\"");
    txt_RemainFreeCoin = StoreUi::FindText(root, "txt_cnt_free", "PopupShop");
    txt_DescriptionFreeCoin = StoreUi::FindText(root, "txtDescriptionFreeCoin", "PopupShop");
    // Each listener holds its own copy of i, so the child index is the tab number. A child without
    // a Button gets no listener but still takes up its number.
    if (Transform* tabs = trContainBtTabs.Get())
        for (int i = 0; i < tabs->childCount(); ++i)
            if (auto* b = tabs->GetChild(i)->gameObject()->GetComponent<Button>())
                b->onClick.AddListener([this, i] { OnClickTab(i); });
    StoreUi::SetText(txt_DescriptionFreeCoin.Get(), "Watch ads and earn from 10 to 50 coins");
}

void PopupShop::SetUIEvents() {
    BaseUI::SetUIEvents();
    TransformExtension::AddOnClickEventToButton(transform(), "overlay", [this] { SimplePool::Despawn(gameObject()); });
    TransformExtension::AddOnClickEventToButton(transform(), "bt_close", [this] { SimplePool::Despawn(gameObject()); });
    TransformExtension::AddOnClickEventToButton(transform(), "bt_ads_coin", [this] { OnClickFreeCoin(); });
}

void PopupShop::AddDelegateEvent() {
    BaseUI::AddDelegateEvent();
    GameMgr* game = GameMgr::instance;
    // The listener holds a plain this, so the token is kept for RemoveDelegateEvent to take it out
    // again.
    if (game && game->gameEvents)
        coinToken_ = game->gameEvents->onCoinChange.Add([this](int value) { UpdateUICoin(value); });
}

void PopupShop::RemoveDelegateEvent() {
    BaseUI::RemoveDelegateEvent();
    GameMgr* game = GameMgr::instance;
    if (game && game->gameEvents) game->gameEvents->onCoinChange.Remove(coinToken_);
}

void PopupShop::Start() {
    BaseUI::Start();
    UpdateUICoin(PrefsMgr::Coin());
}

void PopupShop::OnEnable() {
    BaseUI::OnEnable();
    ShowRemain();
    GameMgr* game = GameMgr::instance;
    if (game && game->adsMgr) game->adsMgr->HideBannerWithConfig();
}

void PopupShop::OnDisable() {
    BaseUI::OnDisable();
    GameMgr* game = GameMgr::instance;
    // The banner comes back only when the gameplay screen is active; a shop opened from elsewhere
    // leaves it hidden.
    if (game && game->popupMgr && game->adsMgr && game->popupMgr->CheckPopupActive(UIName::UIGameplay))
        game->adsMgr->ShowBannerWithConfig();
}

void PopupShop::ShowRemain() {
    int max = GameConfig::MaxFreeWatchAdsCoin;
    StoreUi::SetText(txt_RemainFreeCoin.Get(),
                     std::to_string(max - PrefsMgr::CountFreeWatchAdsCoin()) + "/" + std::to_string(max));
}

void PopupShop::OnClickTab(int index) {
    // The index starts at -1, so the first click on any tab goes through.
    if (index == lastIndexActiveTab) return;
    // Serves both rows. With activeChild set, only the "active" mark inside each child is
    // switched, so the tab buttons themselves stay visible; otherwise the child itself is
    // switched. With three tabs and index 1, contents 0 and 2 go off and content 1 goes on.
    auto showOnly = [index](Transform* parent, bool activeChild) {
        if (!parent) return;
        for (int i = 0; i < parent->childCount(); ++i) {
            Transform* child = parent->GetChild(i);
            if (activeChild) {
                if (Transform* mark = TransformExtension::FindTransformRecursive(child, "active"))
                    mark->gameObject()->SetActive(i == index);
            } else {
                child->gameObject()->SetActive(i == index);
            }
        }
    };
    showOnly(trContainBtTabs.Get(), true);
    showOnly(trContentTabs.Get(), false);
    lastIndexActiveTab = index;
}

void PopupShop::UpdateUICoin(int value) { StoreUi::SetText(txt_Coin.Get(), std::to_string(value)); }

int PopupShop::DrawAmount(const std::vector<RandomData>& table, float r) {
    const RandomData* row = UltilsFuntion::RandomItem(table, r);
    // A table that adds up to less than the draw gives its last row, not nothing.
    if (!row && !table.empty()) row = &table.back();
    // The pointer form of any_cast gives null for a wrong type instead of throwing, so an empty
    // table or a value that is not an int ends as 0 coins.
    const int* amount = row ? std::any_cast<int>(&row->value) : nullptr;
    return amount ? *amount : 0;
}

void PopupShop::OnClickFreeCoin() {
    if (PrefsMgr::CountFreeWatchAdsCoin() <= 0) {
        StoreUi::Toast("Come back in tomorrow!");
        return;
    }
    GameMgr* game = GameMgr::instance;
    if (!game || !game->adsMgr) return;
    Ref<PopupShop> self(this);
    // The count is tested at the click but lowered only in OnFreeCoinReward, so an ad whose
    // callback never runs uses up nothing.
    game->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::RewardVideo, AdditionAdsType::General, [self] {
        PopupShop* shop = self.Get();
        if (!shop) return;
        // The draw spans 0 to 100, so the probabilities work as percentages: two rows of 70 and 30
        // share the whole range.
        shop->OnFreeCoinReward(DrawAmount(shop->dataRandomCoin, Platform::Random::Range(0.0f, 100.0f)));
    });
}

void PopupShop::OnFreeCoinReward(int amount) {
    PrefsMgr::Coin(PrefsMgr::Coin() + amount);
    GameMgr* game = GameMgr::instance;
    // Must come before the lookup below. PopupRewardGeneral enters itself in uiMgr in its Awake,
    // so ahead of its first opening there is nothing to find.
    StoreUi::Open(UIName::PopupRewardGeneral);
    if (game && game->uiMgr)
        if (auto* reward = dynamic_cast<PopupRewardGeneral*>(game->uiMgr->popupRewardGeneral.Get()))
            reward->SetReward(game->spriteMgr ? game->spriteMgr->GetSprite(CurrencyType::Coin) : nullptr, amount);
    if (game && game->serverMgr) game->serverMgr->AddCoin(amount, 0, false);
    // Lowered before ShowRemain, which reads the stored count again.
    PrefsMgr::CountFreeWatchAdsCoin(PrefsMgr::CountFreeWatchAdsCoin() - 1);
    ShowRemain();
}

}  // namespace Tumbleworks
