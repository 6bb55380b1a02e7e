/*
 * Passes a pointer click on to onClick, provided the button is interactable, active and enabled.
 */
#include "platform/ui/Button.h"

#include "platform/core/ComponentRegistry.h"

namespace Platform {

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
}

void Button::DescribeType(ComponentTypeBuilder<Button>& t) { t.Base<Selectable>(); }

}  // namespace Platform
