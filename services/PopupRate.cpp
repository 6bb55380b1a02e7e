/*
 * Decides when the rate prompt may open and handles its two buttons. TryShowOnQuit checks
 * CanShowRate, records the opening and shows the popup; enabling it then logs the event. The saved
 * rated mark and opening count limit later launches, while isShowRateInSession limits the current
 * one.
 */
#include "services/PopupRate.h"

#include "framework/PrefsMgr.h"
#include "framework/SimplePool.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdk/Sdk.h"
#include "platform/ui/Button.h"
#include "services/AnalyticsLogMgr.h"
#include "services/RemoteConfigMgr.h"
#include "services/ServicesLink.h"

namespace VexaFramework {

void PopupRate::OnEnable() {
    BaseUI::OnEnable();
    OnShow();
}

void PopupRate::OnShow() { AnalyticsLogMgr::FireBaseLogEvent("ShowPopupRate"); }

void PopupRate::SetUIEvents() {
    BaseUI::SetUIEvents();
    auto bind = [this](const char* name, void (PopupRate::*action)()) {
        Platform::GameObject* child = gameObject()->FindDeep(name);
        auto* button = child ? child->GetComponent<Platform::Button>() : nullptr;
        // A layout without this button is accepted and simply gets no binding.
        if (!button) return;
        Platform::Ref<PopupRate> self(this);
        button->onClick.AddListener([self, action] {
            if (PopupRate* p = self.Get()) (p->*action)();
        });
    };
    bind("bt_rate", &PopupRate::OnClickRate);
    bind("bt_later", &PopupRate::OnClickLater);
}

void PopupRate::OnClickRate() {
    // Saved before the store is opened, so the prompt stays away afterwards even if the page fails
    // to open.
    PrefsMgr::IsRateGame(true);
    ServicesLink::generalVariables().causeLeaveGame = CauseLeaveGame::RateGame;
    AnalyticsLogMgr::FireBaseLogEvent("ClickButtonRate");
    // The store's page for the app's own package; the popup stays open behind it.
    Platform::DeviceService& device = Platform::Sdk::Device();
    if (!device.OpenUrl(device.StoreAddress())) Platform::Log::Error("Store page could not be opened");
}

void PopupRate::OnClickLater() { SimplePool::Despawn(gameObject()); }

// Both times must come from the same clock. With limits 60, 300 and 3, a session of 90 seconds,
// 250 saved seconds and 2 openings pass, as 250 + 90 exceeds 300; a session of exactly 60 fails.
bool PopupRate::CanShowRate(float now) {
    const GeneralVariables& flags = ServicesLink::generalVariables();
    float session = now - flags.markTimeEnterGame;
    return !PrefsMgr::IsRateGame() && !flags.isShowRateInSession &&
           PrefsMgr::TotalShowRate() < RemoteConfigMgr::GetValueRemoteConfig<int>(FirebaseRemoteKey::RateLimit) &&
           RemoteConfigMgr::GetValueRemoteConfig<float>(FirebaseRemoteKey::TimeplayInSessionShowrate) < session &&
           RemoteConfigMgr::GetValueRemoteConfig<float>(FirebaseRemoteKey::TotalTimeplayShowrate) <
               PrefsMgr::TotalTimePlay() + session;
}

bool PopupRate::TryShowOnQuit(float now) {
    if (!CanShowRate(now)) return false;
    // Flag and count are written before the popup opens, so a second quit in this launch returns
    // false.
    ServicesLink::generalVariables().isShowRateInSession = true;
    PrefsMgr::TotalShowRate(PrefsMgr::TotalShowRate() + 1);
    ServicesLink::ShowPopup(UIName::PopupRate, CanvasType::CanvasPopupHome);
    return true;
}

void PopupRate::DescribeType(Platform::ComponentTypeBuilder<PopupRate>& t) { t.Base<BaseUI>(); }

}  // namespace VexaFramework
