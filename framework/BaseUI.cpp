/*
 * Drives the set-up and teardown hooks that derived screens override; each does nothing by
 * default.
 */
#include "framework/BaseUI.h"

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

}  // namespace VexaFramework
