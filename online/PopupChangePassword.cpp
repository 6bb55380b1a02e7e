/*
 * Collects three typed passwords and sends them to the service once the new one is filled in and
 * matches its repetition. Success closes the popup; after a failed check it stays open with the
 * texts in place for another try.
 */
#include "online/PopupChangePassword.h"

#include "framework/GameMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "online/ServerMgr.h"
#include "online/StoreUi.h"
#include "platform/core/GameObject.h"
#include "platform/ui/InputField.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void PopupChangePassword::GetAllComponents() {
    BaseUI::GetAllComponents();
    inputFieldOldPass = StoreUi::FindInput(transform(), "InputFieldOldPassword", "PopupChangePassword");
    inputFieldNewPass = StoreUi::FindInput(transform(), "InputFieldNewPassword", "PopupChangePassword");
    inputFieldRePass = StoreUi::FindInput(transform(), "InputFieldRePassword", "PopupChangePassword");
}

void PopupChangePassword::SetUIEvents() {
    BaseUI::SetUIEvents();
    TransformExtension::AddOnClickEventToButton(transform(), "bt_close", [this] { SimplePool::Despawn(gameObject()); });
    TransformExtension::AddOnClickEventToButton(transform(), "bt_ok", [this] { OnClickOk(); });
}

void PopupChangePassword::OnClickOk() {
    // A missing field reads as empty text: a missing new-password field stops at the first check,
    // a missing repetition at the second. An empty old password is passed on for the service to
    // judge.
    std::string oldPass = inputFieldOldPass ? inputFieldOldPass->text() : "";
    std::string newPass = inputFieldNewPass ? inputFieldNewPass->text() : "";
    std::string rePass = inputFieldRePass ? inputFieldRePass->text() : "";
    if (newPass.empty()) {
        StoreUi::Toast("Enter your new password");
        return;
    }
    if (newPass != rePass) {
        StoreUi::Toast("New password and confirm password not match!");
        return;
    }
    GameMgr* game = GameMgr::instance;
    if (!game || !game->serverMgr) return;
    Ref<PopupChangePassword> self(this);
    // The order is new, repeated, old; swapping them would still compile, as all three are
    // strings.
    game->serverMgr->ChangePassword(
        newPass, rePass, oldPass,
        [self] {
            StoreUi::Toast("Update successful!");
            if (PopupChangePassword* p = self.Get()) SimplePool::Despawn(p->gameObject());
        },
        0);
}

}  // namespace Tumbleworks
