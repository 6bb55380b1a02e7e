/*
 * Keeps an on/off flag and mirrors it onto the optional graphic. SetIsOn adds the event, fired
 * once the graphic is up to date.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Graphic.h"

namespace Platform {

void Toggle::SetIsOn(bool v) {
    if (v == isOn_) return;
    SetIsOnWithoutNotify(v);
    onValueChanged.Invoke(v);
}

void Toggle::SetIsOnWithoutNotify(bool v) {
    isOn_ = v;
    RefreshGraphic();
}

void Toggle::RefreshGraphic() {
    // Without a path no graphic is touched, whatever the lookup returns.
    if (Graphic* g = ResolvePath(*this, graphic_, graphicPath); g && !graphicPath.empty()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable() && isActiveAndEnabled()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    RefreshGraphic();
}

void Toggle::DescribeType(ComponentTypeBuilder<Toggle>& t) {
    t.Base<Selectable>();
    // Uses the silent setter, so applying a template fires no listeners.
    t.Property<bool>("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify);
    t.Field("graphic", &Toggle::graphicPath);
}

}  // namespace Platform
