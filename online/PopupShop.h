#pragma once
#include <vector>

#include "framework/BaseUI.h"
#include "framework/GameEvent.h"
#include "framework/RandomData.h"
#include "platform/core/Ref.h"

namespace Platform {
class Text;
class Transform;
}  // namespace Platform

namespace Tumbleworks {

/// The coin shop: tabs over their contents, the balance, and on the coins tab free coins for a
/// rewarded ad, 5 a day.
///
/// Layout contract (found recursively): "buttonTabs" (child i selects tab i and has a child
/// "active"), "contentTabs" (child i is tab i), texts "txtCoin", "txt_cnt_free",
/// "txtDescriptionFreeCoin"; buttons "bt_ads_coin", "bt_close", "overlay".
class PopupShop : public VexaFramework::BaseUI {
public:
    Platform::Ref<Platform::Transform> trContainBtTabs, trContentTabs;
    int lastIndexActiveTab = -1;
    Platform::Ref<Platform::Text> txt_Coin, txt_RemainFreeCoin, txt_DescriptionFreeCoin;
    std::vector<VexaFramework::RandomData> dataRandomCoin;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnClickTab(int index);
    void UpdateUICoin(int value);
    void OnClickFreeCoin();
    /// The reward of a watched ad: coins, the reward popup, the service, the count.
    void OnFreeCoinReward(int amount);
    /// The amount for a draw r (0 to 100); a draw beyond the table's total gives its last row.
    static int DrawAmount(const std::vector<VexaFramework::RandomData>& table, float r);

protected:
    void GetAllComponents() override;
    void SetUIEvents() override;
    void AddDelegateEvent() override;
    void RemoveDelegateEvent() override;

private:
    void ShowRemain();
    VexaFramework::EventToken coinToken_;
};

}  // namespace Tumbleworks
