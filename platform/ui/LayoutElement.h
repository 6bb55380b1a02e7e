/*
 * Stores size overrides for one object and hands back the raw field for the axis asked.
 * LayoutRebuilder::SizesOf applies them after texts and groups: 0 or more replaces their value, a
 * negative one is passed over.
 */
#pragma once
#include "platform/core/Component.h"
#include "platform/ui/ILayoutElement.h"

namespace Platform {

/// Overrides the sizes a layout group sees for this object; -1 leaves a value to the others.
class LayoutElement : public Component, public ILayoutElement {
public:
    static void DescribeType(ComponentTypeBuilder<LayoutElement>& t);
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    float MinSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float PreferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
    float FlexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }

protected:
    // A field missing from this hash could change without causing a layout pass.
    uint64_t LayoutFieldsHash() const override {
        return HashOf(ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth,
                      flexibleHeight);
    }
};

}  // namespace Platform
