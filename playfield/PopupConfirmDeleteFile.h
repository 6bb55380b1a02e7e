#pragma once
#include "playfield/BasePopupConfirm.h"

namespace Tumbleworks {

/// Asks whether a saved group is to be deleted (opened by the saved-groups list).
class PopupConfirmDeleteFile : public BasePopupConfirm {
public:
    void Awake() override;
};

}  // namespace Tumbleworks
