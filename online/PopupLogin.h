#pragma once
#include <string>

#include "framework/BaseUI.h"
#include "platform/core/Ref.h"

namespace Platform {
class InputField;
}

namespace Tumbleworks {

/// Logs in to the makers' service or registers a new account; the guest button leads to
/// PopupQuestAccount. The fields are emptied at each showing.
///
/// Layout contract (found recursively): input fields "InputFieldAccName", "InputFieldPassword";
/// buttons "bt_close", "bt_register", "bt_login", "bt_guest".
class PopupLogin : public VexaFramework::BaseUI {
public:
    Platform::Ref<Platform::InputField> inputFieldUserName, inputFieldPassword;

    void OnEnable() override;
    void OnClickRegister();
    void OnClickLogin();
    void OnClickGuest();

    /// Both account requests give up after this many seconds.
    static constexpr int kTimeout = 5;
    /// The refusal text for a too short password, or "" when it is long enough.
    static std::string PasswordProblem(const std::string& password);

protected:
    void GetAllComponents() override;
    void SetUIEvents() override;

private:
    /// The shared checks of register and login: false after showing why.
    bool CheckInput(const std::string& name, const std::string& password) const;
};

}  // namespace Tumbleworks
