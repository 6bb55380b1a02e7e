/*
 * Keeps the interactable, pressed and hovered state of a widget and shows it as a tint on a target
 * graphic. Pointer events and setters change a flag and then call RefreshTint, which works out the
 * colour afresh from the whole state. The JSON functions store and load the colour set.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Platform {

void to_json(nlohmann::json& j, const ColorBlock& c) {
    j = {{"normalColor", c.normalColor},
         {"highlightedColor", c.highlightedColor},
         {"pressedColor", c.pressedColor},
         {"disabledColor", c.disabledColor},
         {"colorMultiplier", c.colorMultiplier}};
}
// A missing key keeps the value already in c, so a partial object changes only the colours it
// names.
void from_json(const nlohmann::json& j, ColorBlock& c) {
    c.normalColor = j.value("normalColor", c.normalColor);
    c.highlightedColor = j.value("highlightedColor", c.highlightedColor);
    c.pressedColor = j.value("pressedColor", c.pressedColor);
    c.disabledColor = j.value("disabledColor", c.disabledColor);
    c.colorMultiplier = j.value("colorMultiplier", c.colorMultiplier);
}

void Selectable::SetInteractable(bool v) {
    interactable_ = v;
    // Drops the press, so that enabling the widget again does not show it pressed. Hover is kept,
    // since the pointer may still be over it.
    if (!v) pressed_ = false;
    RefreshTint();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(gameObject()); }

Graphic* Selectable::targetGraphic() const { return ResolvePath(*this, target_, targetGraphicPath); }
void Selectable::SetTargetGraphic(Graphic* g) {
    target_.Set(g);
    RefreshTint();
}

void Selectable::RefreshTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    // The order sets the priority: disabled wins over pressed, and pressed over hovered. The
    // multiplier is passed for all four channels, alpha included.
    Color c = !IsInteractable() ? colors.disabledColor
              : pressed_        ? colors.pressedColor
              : hovered_        ? colors.highlightedColor
                                : colors.normalColor;
    g->tint = c * Color(colors.colorMultiplier, colors.colorMultiplier, colors.colorMultiplier, colors.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    RefreshTint();
}
void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable, so a press cannot stick when the widget is switched
    // off while held.
    pressed_ = false;
    RefreshTint();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    // Hover is tracked even while not interactable, so the highlight is right as soon as the
    // widget is tinted as interactable again.
    hovered_ = true;
    RefreshTint();
}
void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    RefreshTint();
}
void Selectable::OnDisable() {
    // Both flags are reset so that OnEnable does not start from an old press or hover.
    pressed_ = hovered_ = false;
    RefreshTint();
}

void Selectable::DescribeType(ComponentTypeBuilder<Selectable>& t) {
    t.Property<bool>("interactable", &Selectable::interactable, &Selectable::SetInteractable);
    t.Field("colors", &Selectable::colors);
    t.Field("targetGraphic", &Selectable::targetGraphicPath);
}

}  // namespace Platform
