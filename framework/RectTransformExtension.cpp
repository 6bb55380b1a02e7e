/*
 * Reads a rectangle's present position or size, swaps in the members that were given and writes
 * the whole value back; a null rectangle is left alone.
 */
#include "framework/RectTransformExtension.h"

#include <cmath>

#include "framework/TransformExtension.h"

namespace VexaFramework {

namespace {
// NaN keeps the member, the same rule as the transform changes.
float Keep(float current, float arg) { return TransformExtension::Keep(current, arg); }
}  // namespace

void RectTransformExtension::ChangeAnchorPos(Platform::RectTransform* rt, float x, float y, float z) {
    if (!rt) return;
    Platform::Vector3 p = rt->anchoredPosition3D();
    // z bypasses Keep because it also picks the setter: (NaN, 5, NaN) at (2, 3) writes (2, 5) in
    // 2D.
    if (std::isnan(z)) rt->SetAnchoredPosition({Keep(p.x, x), Keep(p.y, y)});
    else rt->SetAnchoredPosition3D({Keep(p.x, x), Keep(p.y, y), z});
}

void RectTransformExtension::ChangeSizeDelta(Platform::RectTransform* rt, float width, float height) {
    if (!rt) return;
    Platform::Vector2 s = rt->sizeDelta();
    rt->SetSizeDelta({Keep(s.x, width), Keep(s.y, height)});
}

}  // namespace VexaFramework
