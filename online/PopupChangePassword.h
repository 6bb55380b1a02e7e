#pragma once
#include "framework/BaseUI.h"
#include "platform/core/Ref.h"

namespace Platform {
class InputField;
}

namespace Tumbleworks {

/// Changes the password: the old one and the new one twice; the service judges them.
///
/// Layout contract (found recursively): input fields "InputFieldOldPassword",
/// "InputFieldNewPassword", "InputFieldRePassword"; buttons "bt_close", "bt_ok".
class PopupChangePassword : public VexaFramework::BaseUI {
public:
    Platform::Ref<Platform::InputField> inputFieldOldPass, inputFieldNewPass, inputFieldRePass;

    void OnClickOk();

protected:
    void GetAllComponents() override;
    void SetUIEvents() override;
};

}  // namespace Tumbleworks
