#pragma once
#include <functional>

#include "framework/BaseUI.h"

namespace Tumbleworks {

/// A yes-or-no popup: "bt_ok" runs the confirm callback, "bt_cancel" the cancel callback, each
/// when there is one, and then the popup closes. Closing clears both, so a callback never
/// survives into the next use of the pooled instance.
class BasePopupConfirm : public VexaFramework::BaseUI {
public:
    std::function<void()> callbackConfirm;
    std::function<void()> callbackCancel;

    /// Either may be empty.
    void SetCallBackButtonEvent(std::function<void()> _callbackOk, std::function<void()> _callbackCancel);
    void OnClickOk();
    void OnClickCancel();

    void OnDisable() override;

protected:
    void SetUIEvents() override;

private:
    void Close();
};

}  // namespace Tumbleworks
