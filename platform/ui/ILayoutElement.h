#pragma once
#include "platform/ui/LayoutInput.h"

namespace Platform {

/// Something that reports the size it would like in a layout (texts, layout groups, layout
/// elements). Axis 0 is the width, 1 the height. Its sizes come from fields the layout pass
/// watches (LayoutInput).
struct ILayoutElement : LayoutInput {
    virtual ~ILayoutElement() = default;
    virtual float MinSize(int) const { return 0; }
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int) const { return 0; }
};

}  // namespace Platform
