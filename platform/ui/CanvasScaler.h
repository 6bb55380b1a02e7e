#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace Platform {

/// Scales a root canvas so that a layout made for the reference resolution fits the screen.
/// matchWidthOrHeight 0 matches the width (the default: a 1100-unit-wide canvas whose height
/// follows the aspect), 1 the height, values between blend them logarithmically.
class CanvasScaler : public Component {
public:
    static void DescribeType(ComponentTypeBuilder<CanvasScaler>& t);
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1100, 600};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // used by ConstantPixelSize

    float ScaleFactorFor(Vector2 screen) const;
};

}  // namespace Platform
