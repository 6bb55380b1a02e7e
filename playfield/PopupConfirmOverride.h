#pragma once
#include "playfield/BasePopupConfirm.h"

namespace Tumbleworks {

/// Asks whether a saved group of the typed name is to be replaced (opened by the save popup).
class PopupConfirmOverride : public BasePopupConfirm {
public:
    void Awake() override;
};

}  // namespace Tumbleworks
