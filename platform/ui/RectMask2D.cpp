#include "platform/ui/RectMask2D.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

Rect RectMask2D::clipRect() const {
    RectTransform* r = RectOf(this);
    return r ? r->screenRect() : Rect{};
}

REGISTER_COMPONENT(Platform::RectMask2D, "RectMask2D") {}

}  // namespace Platform
