#pragma once
// Internal to platform/ui: the serialised fields every layout group type shares.
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UIFields.h"

namespace Platform {

/// Declares the base fields on a registered layout group type.
template <class T>
void DescribeLayoutGroupFields(ComponentTypeBuilder<T>& t) {
    t.Field("padding", &LayoutGroup::padding);
    EnumField(t, "childAlignment", &LayoutGroup::childAlignment, TextAnchorNames());
}

}  // namespace Platform
