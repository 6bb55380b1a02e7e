#pragma once
#include "framework/BaseUI.h"

namespace Tumbleworks {

/// The pause popup of play: the game stands still while it is open; "bt_continue" goes on at
/// the speed the toolbar shows (slow motion stays slow), "bt_quit" goes home, maybe through the
/// rate prompt.
class PopupSettingGameplay : public VexaFramework::BaseUI {
public:
    void OnEnable() override;
    void OnClickContinue();
    void OnClickQuit();

protected:
    void SetUIEvents() override;
};

}  // namespace Tumbleworks
