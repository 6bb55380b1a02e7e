/*
 * Resizes an object to the minimum or preferred size that LayoutRebuilder reports for it, one axis
 * at a time, leaving Unconstrained axes alone.
 */
#include "platform/ui/ContentSizeFitter.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFields.h"

namespace Platform {

void ContentSizeFitter::Fit() {
    RectTransform* r = RectOf(this);
    if (!r) return;
    FitMode modes[2] = {horizontalFit, verticalFit};
    // Width comes first, so the vertical sizes are asked for after any new width has been set.
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        LayoutSizes s = LayoutRebuilder::SizesOf(*r, axis);
        float want = modes[axis] == FitMode::MinSize ? s.min : s.preferred;
        float have = axis == 0 ? r->size().x : r->size().y;
        // Skipping an equal size means a repeated Fit on settled content writes nothing.
        if (want != have) r->SetSizeWithCurrentAnchors(axis, want);
    }
}

void ContentSizeFitter::DescribeType(ComponentTypeBuilder<ContentSizeFitter>& t) {
    using F = ContentSizeFitter;
    EnumField(t, "horizontalFit", &F::horizontalFit, {"Unconstrained", "MinSize", "PreferredSize"});
    EnumField(t, "verticalFit", &F::verticalFit, {"Unconstrained", "MinSize", "PreferredSize"});
}

}  // namespace Platform
