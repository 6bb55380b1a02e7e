#pragma once
#include <string>

#include "framework/BaseUI.h"
#include "platform/core/Ref.h"

namespace Platform {
class InputField;
}

namespace Tumbleworks {

/// Asks for the name under which the current multi-selection is saved. Saving under the name of
/// an existing group asks first (PopupConfirmOverride); its cancel brings this popup back with
/// the name as typed.
///
/// Layout contract (found recursively): "InputFieldName", a text input; "bt_save", "bt_cancel".
class PopupSaveGroupItem : public VexaFramework::BaseUI {
public:
    static inline const char* kDefaultName = "Untitled";

    Platform::Ref<Platform::InputField> inputFieldName;

    void Awake() override;

    /// "Untitled" in the name field, without its change events.
    void SetDefaultNameFile();
    /// Finishing the typing does not save.
    void OnSubmitName(const std::string& _name);
    void OnClickSave();
    void OnClickCancel();

protected:
    void GetAllComponents() override;
    void SetUIEvents() override;

private:
    void Close();
};

}  // namespace Tumbleworks
