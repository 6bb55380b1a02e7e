#include "platform/ui/Button.h"

#include "platform/core/ComponentRegistry.h"

namespace Platform {

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
}

REGISTER_COMPONENT(Platform::Button, "Button") { t.Base("Selectable"); }

}  // namespace Platform
