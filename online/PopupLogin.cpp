/*
 * Turns the typed name and password into a register or login request after one shared check.
 * GetAllComponents keeps the two input fields, SetUIEvents ties the buttons to the handlers, and
 * OnEnable clears the fields. A successful reply shows a toast and despawns the popup; refused
 * input leaves it open for another try.
 */
#include "online/PopupLogin.h"

#include "framework/GameConfig.h"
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

void PopupLogin::GetAllComponents() {
    BaseUI::GetAllComponents();
    inputFieldUserName = StoreUi::FindInput(transform(), "InputFieldAccName", "PopupLogin");
    inputFieldPassword = StoreUi::FindInput(transform(), "InputFieldPassword", "PopupLogin");
}

void PopupLogin::SetUIEvents() {
    BaseUI::SetUIEvents();
    TransformExtension::AddOnClickEventToButton(transform(), "bt_close", [this] { SimplePool::Despawn(gameObject()); });
    TransformExtension::AddOnClickEventToButton(transform(), "bt_register", [this] { OnClickRegister(); });
    TransformExtension::AddOnClickEventToButton(transform(), "bt_login", [this] { OnClickLogin(); });
    TransformExtension::AddOnClickEventToButton(transform(), "bt_guest", [this] { OnClickGuest(); });
}

void PopupLogin::OnEnable() {
    BaseUI::OnEnable();
    // A despawned popup can come back as the same object, so the last typed name and password
    // would otherwise still stand here.
    if (InputField* f = inputFieldUserName.Get()) f->SetTextWithoutNotify("");
    if (InputField* f = inputFieldPassword.Get()) f->SetTextWithoutNotify("");
}

std::string PopupLogin::PasswordProblem(const std::string& password) {
    // The limit itself is accepted: with a minimum of 6, five characters are refused and six pass.
    // size() would count bytes, and an accented letter takes two of them in UTF-8.
    if (StoreUi::Utf16Length(password) >= static_cast<size_t>(GameConfig::MinLenghtPassword)) return "";
    return "Password at least " + std::to_string(GameConfig::MinLenghtPassword) + " characters";
}

bool PopupLogin::CheckInput(const std::string& name, const std::string& password) const {
    // The password is checked first, so a player with a short password and no name is told only
    // about the password.
    if (std::string problem = PasswordProblem(password); !problem.empty()) {
        StoreUi::Toast(problem);
        return false;
    }
    if (name.empty()) {
        StoreUi::Toast("Enter your account name!");
        return false;
    }
    return true;
}

void PopupLogin::OnClickRegister() {
    std::string name = inputFieldUserName ? inputFieldUserName->text() : "";
    std::string password = inputFieldPassword ? inputFieldPassword->text() : "";
    GameMgr* game = GameMgr::instance;
    // CheckInput stands first in the chain, so bad input gets its toast even when there is no
    // server manager.
    if (!CheckInput(name, password) || !game || !game->serverMgr) return;
    // The popup may be gone when the reply arrives. The Ref then gives null and just the toast is
    // shown, where a captured this could dangle.
    Ref<PopupLogin> self(this);
    game->serverMgr->Register(
        name, "", password, password, "",
        [self] {
            StoreUi::Toast("Register Successfull");
            if (PopupLogin* p = self.Get()) SimplePool::Despawn(p->gameObject());
        },
        kTimeout);
}

void PopupLogin::OnClickLogin() {
    std::string name = inputFieldUserName ? inputFieldUserName->text() : "";
    std::string password = inputFieldPassword ? inputFieldPassword->text() : "";
    GameMgr* game = GameMgr::instance;
    if (!CheckInput(name, password) || !game || !game->serverMgr) return;
    Ref<PopupLogin> self(this);
    game->serverMgr->Login(
        name, password,
        [self] {
            StoreUi::Toast("Login Successfull");
            if (PopupLogin* p = self.Get()) SimplePool::Despawn(p->gameObject());
        },
        kTimeout);
}

void PopupLogin::OnClickGuest() {
    StoreUi::Open(UIName::PopupQuestAccount);
    SimplePool::Despawn(gameObject());
}

}  // namespace Tumbleworks
