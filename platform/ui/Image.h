#pragma once
#include "platform/ui/Graphic.h"

namespace Platform {

/// A coloured rectangle or sprite. Filled images show only fillAmount of themselves, cut
/// horizontally, vertically or radially (a progress bar, a cooldown).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);

private:
    float fillAmount_ = 1;
};

}  // namespace Platform
