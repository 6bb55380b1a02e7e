#include "framework/BaseUI.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace VexaFramework {

void BaseUI::Awake() {
    gameObject()->dontDestroyOnLoad = true;
    LoadPrefab();
    GetAllComponents();
    SetUIEvents();
    AddDelegateEvent();
}

void BaseUI::OnDestroy() { RemoveDelegateEvent(); }

// Plain screens with no code of their own use the base directly.
REGISTER_COMPONENT(VexaFramework::BaseUI, "BaseUI") {}

}  // namespace VexaFramework
