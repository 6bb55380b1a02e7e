#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class RectTransform;

/// A scroll view: dragging moves the content rectangle inside the viewport (which should carry a
/// RectMask2D to clip it), horizontally, vertically or both. After release the content keeps
/// its speed and slows down (inertia); elastic movement springs back from the edges, clamped
/// movement stops at them. Presses that move less than the drag threshold stay clicks on the
/// buttons inside. Runs on unscaled time, so it works in pause screens.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    static void DescribeType(ComponentTypeBuilder<ScrollRect>& t);
    enum class MovementType { Unrestricted, Elastic, Clamped };
    std::string contentPath, viewportPath;  // viewport "" is this object
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // speed kept after one second
    UIEvent<Vector2> onValueChanged;

    RectTransform* content() const;
    void SetContent(RectTransform* r);
    RectTransform* viewport() const;
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }
    /// 0..1 per axis: 0 shows the left or bottom end of the content, 1 the right or top end.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 v);

    void OnInitializePotentialDrag(PointerEventData&) override { velocity_ = {}; }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData&) override { dragging_ = false; }
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
    };
    Bounds ContentBounds() const;
    Bounds ViewBounds() const;
    /// How far the content must move to sit inside the view again.
    Vector2 Offset(Vector2 delta) const;
    void SetContentPosition(Vector2 p);

    mutable PathRef<RectTransform> content_, viewport_;
    Vector2 velocity_, prevPosition_, pointerStart_, contentStart_;
    float springVelocity_[2] = {0, 0};
    bool dragging_ = false;
};

}  // namespace Platform
