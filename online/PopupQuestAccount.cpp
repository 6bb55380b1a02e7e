/*
 * Offers a random name and registers it, or what the player typed over it, as a new account.
 * OnEnable puts in a fresh name at each showing; OnClickEnter checks the password, sends the
 * request and closes the popup on success. The password rule and the timeout are PopupLogin's, so
 * a change there applies here too.
 */
#include "online/PopupQuestAccount.h"

#include <random>

#include "framework/GameMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "online/PopupLogin.h"
#include "online/ServerMgr.h"
#include "online/StoreUi.h"
#include "platform/core/GameObject.h"
#include "platform/ui/InputField.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void PopupQuestAccount::GetAllComponents() {
    BaseUI::GetAllComponents();
    inputFieldUserName = StoreUi::FindInput(transform(), "InputFieldAccName", "PopupQuestAccount");
    inputFieldPassword = StoreUi::FindInput(transform(), "InputFieldPassword", "PopupQuestAccount");
}

void PopupQuestAccount::SetUIEvents() {
    BaseUI::SetUIEvents();
    TransformExtension::AddOnClickEventToButton(transform(), "bt_close", [this] { SimplePool::Despawn(gameObject()); });
    TransformExtension::AddOnClickEventToButton(transform(), "bt_enter", [this] { OnClickEnter(); });
}

void PopupQuestAccount::OnEnable() {
    BaseUI::OnEnable();
    if (InputField* f = inputFieldUserName.Get()) f->SetTextWithoutNotify(NewGuestName());
    if (InputField* f = inputFieldPassword.Get()) f->SetTextWithoutNotify("");
}

std::string PopupQuestAccount::NewGuestName() {
    // A version-4 GUID's digits; only the first 15 are kept, all of them random.
    static std::random_device device;
    // Two draws fill the 64-bit seed, one for each half. The cast must come before the shift,
    // since shifting a 32-bit value by 32 is undefined. The engine is static, so it is seeded once
    // and later names continue its sequence.
    static std::mt19937_64 engine(static_cast<uint64_t>(device()) << 32 ^ device());
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name = "Player_";
    uint64_t bits = engine();
    // Each step takes four bits, lowest first: bits ending in hex a3f give a name that begins
    // "Player_f3a". The 15 digits use 60 of the 64 bits and make the name 22 characters long.
    for (int i = 0; i < 15; ++i) name += kHex[(bits >> (4 * i)) & 0xF];
    return name;
}

void PopupQuestAccount::OnClickEnter() {
    std::string name = inputFieldUserName ? inputFieldUserName->text() : "";
    std::string password = inputFieldPassword ? inputFieldPassword->text() : "";
    if (std::string problem = PopupLogin::PasswordProblem(password); !problem.empty()) {
        StoreUi::Toast(problem);
        return;
    }
    GameMgr* game = GameMgr::instance;
    if (!game || !game->serverMgr) return;
    Ref<PopupQuestAccount> self(this);
    game->serverMgr->Register(
        name, "", password, password, "",
        [self] {
            StoreUi::Toast("Register Successfull");
            if (PopupQuestAccount* p = self.Get()) SimplePool::Despawn(p->gameObject());
        },
        PopupLogin::kTimeout);
}

}  // namespace Tumbleworks
