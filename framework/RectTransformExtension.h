#pragma once
#include "platform/ui/RectTransform.h"

namespace VexaFramework {

/// Member-wise changes of interface rectangles; NaN keeps a member.
class RectTransformExtension {
public:
    /// With z NaN only the 2D anchored position is set, otherwise the 3D one with z.
    static void ChangeAnchorPos(Platform::RectTransform* rt, float x, float y, float z);
    /// The size relative to the anchors.
    static void ChangeSizeDelta(Platform::RectTransform* rt, float width, float height);
};

}  // namespace VexaFramework
