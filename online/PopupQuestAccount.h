#pragma once
#include <string>

#include "framework/BaseUI.h"
#include "platform/core/Ref.h"

namespace Platform {
class InputField;
}

namespace Tumbleworks {

/// Registers a guest account under a proposed name the player may edit.
///
/// Layout contract (found recursively): input fields "InputFieldAccName", "InputFieldPassword";
/// buttons "bt_close", "bt_enter".
class PopupQuestAccount : public VexaFramework::BaseUI {
public:
    Platform::Ref<Platform::InputField> inputFieldUserName, inputFieldPassword;

    void OnEnable() override;
    void OnClickEnter();
    /// "Player_" and the first 15 hex digits of a new random GUID.
    static std::string NewGuestName();

protected:
    void GetAllComponents() override;
    void SetUIEvents() override;
};

}  // namespace Tumbleworks
