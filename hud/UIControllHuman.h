#pragma once
#include "framework/BaseUI.h"
#include "platform/core/Ref.h"

namespace Platform {
class GameObject;
}

namespace Tumbleworks {

/// The control panel of a human the player has taken over (GameplayMgr::humanSelected): it
/// stands in for the in-game screen until "bt_close". "bt_jump" jumps, "bt_active" switches the
/// human's own action and shows the result by its "active" mark; the joystick and the aim pad
/// of its layout walk and aim the human. With no live human every control does nothing.
class UIControllHuman : public VexaFramework::BaseUI {
public:
    Platform::Ref<Platform::GameObject> goActive;

    void Awake() override;
    void OnClickClose();
    void OnClickJump();
    void OnClickActive();

protected:
    void GetAllComponents() override;
    void SetUIEvents() override;
};

}  // namespace Tumbleworks
