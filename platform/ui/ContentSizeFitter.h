#pragma once
#include "platform/core/Component.h"

namespace Platform {

/// Sizes its object to the preferred (or minimum) size of its content along each axis it is
/// set for, in the layout pass. Disable it to keep the size as it is.
class ContentSizeFitter : public Component {
public:
    static void DescribeType(ComponentTypeBuilder<ContentSizeFitter>& t);
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();
};

}  // namespace Platform
