/*
 * Takes the clip area from the RectTransform on the same object, or an empty Rect without one.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/ui/RectTransform.h"

namespace Platform {

Rect RectMask2D::clipRect() const {
    RectTransform* r = RectOf(this);
    return r ? r->screenRect() : Rect{};
}

}  // namespace Platform
