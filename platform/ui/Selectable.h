#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/PathRef.h"

namespace Platform {

class Graphic;

/// State colours multiplied onto the target graphic.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};
void to_json(nlohmann::json& j, const ColorBlock& c);
void from_json(const nlohmann::json& j, ColorBlock& c);

/// Base of the interactive widgets: the interactable flag (also switched off by an enclosing
/// non-interactable CanvasGroup) and the colour tint on hover, press and disabled.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    static void DescribeType(ComponentTypeBuilder<Selectable>& t);
    ColorBlock colors;
    /// Path from this object to the tinted graphic ("" for the graphic on this object).
    std::string targetGraphicPath;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    /// Interactable and not inside a non-interactable canvas group.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);

    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnSelect() override {}
    void OnDeselect() override {}

    void OnEnable() override { RefreshTint(); }
    void OnDisable() override;

protected:
    void RefreshTint();

private:
    bool interactable_ = true;
    bool pressed_ = false, hovered_ = false;
    mutable PathRef<Graphic> target_;
};

}  // namespace Platform
