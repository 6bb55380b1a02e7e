/*
 * Works out how many screen pixels one canvas unit takes, either as a fixed factor or from the
 * screen's size against the reference resolution.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/UIFields.h"

namespace Platform {

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // The logarithms need positive ratios, so a zero or negative size falls back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    float m = std::fmin(std::fmax(matchWidthOrHeight, 0.0f), 1.0f);
    // With reference 1100x600, screen 2200x600 and match 0.5, logW is 1 and logH 0, so the result
    // is 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

void CanvasScaler::DescribeType(ComponentTypeBuilder<CanvasScaler>& t) {
    EnumField(t, "uiScaleMode", &CanvasScaler::uiScaleMode, {"ConstantPixelSize", "ScaleWithScreenSize"});
    t.Field("referenceResolution", &CanvasScaler::referenceResolution);
    t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    t.Field("scaleFactor", &CanvasScaler::scaleFactor);
}

}  // namespace Platform
