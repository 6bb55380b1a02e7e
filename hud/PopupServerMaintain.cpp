/*
 * Shows the maintenance period and message supplied by the server check. On waking, the popup puts
 * itself on the UI manager, which is where the toolbar looks it up right after showing it in order
 * to call SetInfo. The texts are found by name, and the close button returns the popup to the
 * pool.
 */
#include "hud/PopupServerMaintain.h"

#include <ctime>

#include "framework/GameMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "framework/UIMgr.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void PopupServerMaintain::Awake() {
    GameMgr* game = GameMgr::instance;
    if (game && game->uiMgr) game->uiMgr->popupServerMaintain = this;
    BaseUI::Awake();
}

// A missing text is logged by name and its reference stays null; SetInfo then skips that text and
// still fills the others.
void PopupServerMaintain::GetAllComponents() {
    BaseUI::GetAllComponents();
    auto text = [this](std::string_view name) -> Text* {
        Transform* t = TransformExtension::FindTransformRecursive(transform(), name);
        Text* c = t ? t->gameObject()->GetComponent<Text>() : nullptr;
        if (!c) Log::Error("PopupServerMaintain: the layout has no text \"" + std::string(name) + "\"");
        return c;
    };
    txtTimeStart = text("txt_timeStart");
    txtTimeEnd = text("txt_timeEnd");
    txtMessage = text("txt_message");
}

void PopupServerMaintain::SetUIEvents() {
    BaseUI::SetUIEvents();
    TransformExtension::AddOnClickEventToButton(transform(), "bt_close", [this] { SimplePool::Despawn(gameObject()); });
}

// Works in UTC whatever the device's time zone: 0 gives "1970-01-01 00:00 UTC" and 86400 gives
// "1970-01-02 00:00 UTC". Seconds are cut off, not rounded. A value whose year does not fit
// std::tm gives "?".
std::string PopupServerMaintain::FormatTime(int64_t secondsSinceEpoch) {
    std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm utc{};
    if (!gmtime_r(&t, &utc)) return "?";
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M UTC", &utc);
    return buffer;
}

void PopupServerMaintain::SetInfo(const ServerMgr::FormDataMaintain& data) {
    if (Text* t = txtTimeStart.Get()) t->SetText(FormatTime(data.time_start));
    if (Text* t = txtTimeEnd.Get()) t->SetText(FormatTime(data.time_end));
    if (Text* t = txtMessage.Get()) t->SetText(data.message);
}

}  // namespace Tumbleworks
