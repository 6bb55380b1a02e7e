#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UIFields.h"

namespace Platform {

void Image::SetFillAmount(float v) { fillAmount_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

REGISTER_COMPONENT(Platform::Image, "Image") {
    t.Base("Graphic");
    EnumField(t, "type", &Image::type, {"Simple", "Sliced", "Tiled", "Filled"});
    EnumField(t, "fillMethod", &Image::fillMethod, {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Property<float>("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
}

}  // namespace Platform
