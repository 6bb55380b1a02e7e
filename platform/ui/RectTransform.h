#pragma once
#include "platform/core/Component.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector3.h"

namespace Platform {

class GameObject;

/// Rectangle layout of a UI element, kept beside its Transform. The rectangle is placed in the
/// parent's rectangle by anchors (fractions of the parent), a pivot (fraction of its own size),
/// an anchored position (pivot offset from the anchor reference point) and a size delta (size
/// beyond the anchors' span). The result is written into the Transform's local position;
/// rotation and scale stay the Transform's own.
///
/// Coordinates: UI world positions are screen pixels from the bottom-left, y up, the same
/// convention as touches, so transform()->position() of an element is its pivot on screen and
/// can be compared with a touch position directly.
class RectTransform : public Component {
public:
    static void DescribeType(ComponentTypeBuilder<RectTransform>& t);
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return {anchoredPosition_.x, anchoredPosition_.y}; }
    Vector3 anchoredPosition3D() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);
    void SetSizeDelta(Vector2 v);

    /// Edges relative to the anchors: lower-left and upper-right corners minus their anchor points.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    /// Sets the width (axis 0) or height (axis 1) keeping anchors and pivot.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Anchors both at the parent's top-left, then places the rectangle at inset from that corner
    /// (used by layout groups).
    void SetInsetFromTopLeft(Vector2 inset, Vector2 size);
    /// Places one axis (0 x, 1 y) from the parent's left or top edge: anchors on that edge,
    /// inset from it and size along it (layout groups). A negative size keeps the current one.
    void SetAlongAxisFromTopLeft(int axis, float inset, float size = -1);
    /// Stretches over the whole parent.
    void Stretch();

    /// The rectangle in local space (its origin is the pivot).
    Rect rect() const;
    Vector2 size() const {
        Rect r = rect();
        return {r.width, r.height};
    }
    RectTransform* parentRect() const;

    /// Corners in world (screen) space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector2 out[4]) const;
    /// Axis-aligned bounds of the world corners, in screen pixels.
    Rect screenRect() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    /// Screen point to this rectangle's local space (origin at the pivot); false when the
    /// element is collapsed so no point maps.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const;

    /// Rewrites the Transform's local position of this element and its descendants.
    void Apply();

    void Awake() override { Apply(); }
    void OnTransformChanged() override;

private:
    void ApplySelf();
    Vector2 AnchorReference() const;

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector3 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    Vector3 written_{};
    uint64_t parentSeen_ = 0;  // the parent's instance id; 0 for none
    bool synced_ = false;
    bool applying_ = false;
};

/// The rect transform of a component's object, or null.
RectTransform* RectOf(const Component* c);
RectTransform* RectOf(const class GameObject* g);

}  // namespace Platform
