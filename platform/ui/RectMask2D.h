#pragma once
#include "platform/core/Component.h"
#include "platform/core/Rect.h"

namespace Platform {

/// Clips the drawing and the hit-testing of its descendants to its own screen rectangle.
class RectMask2D : public Component {
public:
    Rect clipRect() const;
};

}  // namespace Platform
