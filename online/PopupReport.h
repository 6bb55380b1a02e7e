#pragma once
#include "framework/BaseUI.h"
#include "platform/core/Ref.h"

namespace Platform {
class Dropdown;
class GameObject;
class InputField;
}  // namespace Platform

namespace Tumbleworks {

/// A complaint to the makers: a reason from a fixed list and the player's message. Reset to
/// "Other" and an empty message at each showing.
///
/// Layout contract (found recursively): the dropdown "DropdownTitle" (caption "Label"), the
/// title "title_defaul_dropdown", the input field "InputFieldMessage"; buttons "bt_send",
/// "bt_close".
class PopupReport : public VexaFramework::BaseUI {
public:
    enum class TitleReport { CopyRight, Insult, Cruelty, Deception, Other };

    Platform::Ref<Platform::Dropdown> dropdownTitle;
    Platform::Ref<Platform::InputField> inputFieldMessage;
    Platform::Ref<Platform::GameObject> titleDefaultDropdown;

    void OnEnable() override;
    void OnClickSend();
    /// The caption's text: the chosen reason's name.
    std::string Title() const;

protected:
    void GetAllComponents() override;
    void SetUIEvents() override;
};

}  // namespace Tumbleworks
