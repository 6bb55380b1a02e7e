/*
 * Works out the final colour of a graphic and hit-tests it against its whole rectangle.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

RectTransform* Graphic::rectTransform() const { return RectOf(this); }

Color Graphic::DrawColor() const {
    Color c = color * tint;
    // Groups scale alpha only: colour alpha 1, tint 0.5 and group 0.5 give 0.25.
    c.a *= CanvasGroup::AlphaOf(gameObject());
    return c;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    RectTransform* r = rectTransform();
    // A graphic without a RectTransform is never hit.
    return r && r->ContainsScreenPoint(screenPoint);
}

void Graphic::DescribeType(ComponentTypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace Platform
