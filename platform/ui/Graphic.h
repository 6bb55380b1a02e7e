#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace Platform {

class RectTransform;
class UIDrawList;

/// Base of everything drawn on a canvas (images, texts). A graphic with raycastTarget set is
/// what pointer events hit; tint is the widget state colour (press, disabled) multiplied on top
/// of the graphic's own colour.
class Graphic : public Component {
public:
    static void DescribeType(ComponentTypeBuilder<Graphic>& t);
    Color color = Color::White();
    bool raycastTarget = true;
    Color tint = Color::White();

    RectTransform* rectTransform() const;
    /// Colour as drawn: colour times tint times the alpha of enclosing canvas groups.
    Color DrawColor() const;
    /// True when the screen point hits this graphic (inside its rectangle).
    virtual bool Raycast(Vector2 screenPoint) const;
    /// Emits the graphic's triangles in screen pixels.
    virtual void Populate(UIDrawList&) const {}
};

}  // namespace Platform
