#pragma once
#include <memory>

#include "platform/ui/Graphic.h"

namespace Platform {

class Sprite;

/// A coloured rectangle or sprite. Sliced images keep the sprite's border at its size and
/// stretch the middle; filled images show only fillAmount of themselves, cut horizontally,
/// vertically or radially (a progress bar, a cooldown). preserveAspect fits the sprite inside
/// the rectangle without distortion.
class Image : public Graphic {
public:
    static void DescribeType(ComponentTypeBuilder<Image>& t);
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right,
                         // 2 top, 3 left
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);

    void Populate(UIDrawList& list) const override;

private:
    float fillAmount_ = 1;
};

}  // namespace Platform
