#pragma once
#include "platform/core/Component.h"
#include "platform/ui/LayoutInput.h"

namespace Platform {

/// Sizes its object to the preferred (or minimum) size of its content along each axis it is
/// set for, in the layout pass. Disable it to keep the size as it is.
class ContentSizeFitter : public Component, public LayoutInput {
public:
    static void DescribeType(ComponentTypeBuilder<ContentSizeFitter>& t);
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();

protected:
    uint64_t LayoutFieldsHash() const override { return HashOf(horizontalFit, verticalFit); }
};

}  // namespace Platform
