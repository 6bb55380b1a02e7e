/*
 * Moves a content rectangle inside a viewport by dragging, inertia and edge correction. A drag
 * records its start in OnBeginDrag and OnDrag places the content from it; LateUpdate measures
 * speed during the drag, then coasts or springs back after it. Offset supplies the correction at
 * the edges, working on bounds in the viewport's local space. Position changes go through
 * SetContentPosition, which locks disabled axes and raises onValueChanged.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIFields.h"

namespace Platform {

namespace {

// Resistance past an edge: the result grows ever more slowly and stays below viewSize. An
// overshoot of 100 in a view of 200 gives about 43, with the sign of the overshoot.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards target (the classic smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x). With smoothTime 0.1 and dt 0.016, x is 0.32 and e about 0.726, so from
    // rest a distance of 100 shrinks to about 95.9 in this step.
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // A step that would pass the target ends on it with no speed left, so the spring does not
    // swing to the other side.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

// Returns a reference so that the per-axis loops can write through it; it therefore needs a named,
// non-const vector.
float& Axis(Vector2& v, int a) { return a == 0 ? v.x : v.y; }

}  // namespace

// With neither a path nor a set reference there is no content. The viewport has no such test
// because its empty path means this object.
RectTransform* ScrollRect::content() const {
    return contentPath.empty() && !content_.set ? nullptr : ResolvePath(*this, content_, contentPath);
}
void ScrollRect::SetContent(RectTransform* r) { content_.Set(r); }
RectTransform* ScrollRect::viewport() const { return ResolvePath(*this, viewport_, viewportPath); }

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* v = viewport();
    if (!v) return {};
    Rect r = v->rect();
    return {r.Min(), r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    Vector2 corners[4];
    c->GetWorldCorners(corners);
    // Going through world space accounts for scale and rotation between content and viewport; the
    // loop then takes the axis-aligned box of the four corners.
    Matrix3 toView = v->transform()->worldToLocalMatrix();
    Bounds b{toView.MultiplyPoint(corners[0]), toView.MultiplyPoint(corners[0])};
    for (auto& p : corners) {
        Vector2 l = toView.MultiplyPoint(p);
        b.min = {std::min(b.min.x, l.x), std::min(b.min.y, l.y)};
        b.max = {std::max(b.max.x, l.x), std::max(b.max.y, l.y)};
    }
    // Content smaller than the view is treated as view-sized around its pivot, so it rests at
    // its top (or left) edge instead of floating.
    Bounds view = ViewBounds();
    Vector2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        // View height 300 and content height 100 leave an excess of 200: pivot y 1 puts it all
        // below the content, pivot 0.5 puts 100 on each side.
        float excess = (Axis(view.max, a) - Axis(view.min, a)) - (Axis(b.max, a) - Axis(b.min, a));
        if (excess > 0) {
            Axis(b.min, a) -= excess * Axis(pivot, a);
            Axis(b.max, a) += excess * (1 - Axis(pivot, a));
        }
    }
    return b;
}

// Tests a trial move without making it. With the view at 0 to 200 and content at -100 to 400, a
// delta of 130 puts the low edge at 30, so the answer is -30. ContentBounds is at least
// view-sized, so a gap can open at one end only, and the else-if is enough.
Vector2 ScrollRect::Offset(Vector2 delta) const {
    Bounds c = ContentBounds(), v = ViewBounds();
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    bool on[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!on[a]) continue;
        float lo = Axis(c.min, a) + Axis(delta, a), hi = Axis(c.max, a) + Axis(delta, a);
        if (lo > Axis(v.min, a)) Axis(offset, a) = Axis(v.min, a) - lo;
        else if (hi < Axis(v.max, a)) Axis(offset, a) = Axis(v.max, a) - hi;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content();
    if (!c) return;
    Vector2 old = c->anchoredPosition();
    if (!horizontal) p.x = old.x;
    if (!vertical) p.y = old.y;
    // An unchanged position raises no event; otherwise the content moves first, so listeners get
    // the new normalized position.
    if (p == old) return;
    c->SetAnchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = viewport();
    if (!v || !content()) return;
    // If the point cannot be mapped dragging_ stays unset, and OnDrag ignores the moves that
    // follow.
    if (!v->ScreenPointToLocalPoint(e.position, pointerStart_)) return;
    contentStart_ = content()->anchoredPosition();
    velocity_ = {};
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = viewport();
    RectTransform* c = content();
    if (!dragging_ || !v || !c) return;
    Vector2 local;
    if (!v->ScreenPointToLocalPoint(e.position, local)) return;
    // Measured from the start of the drag rather than from the last event, so edge corrections do
    // not add up.
    Vector2 position = contentStart_ + (local - pointerStart_);
    Vector2 offset = Offset(position - c->anchoredPosition());
    position += offset;
    // The offset has just put the content back at the edge; the rubber part is now given back.
    // Dragged 100 too far in a view of 200, the content rests about 43 past the edge.
    if (movementType == MovementType::Elastic) {
        Bounds view = ViewBounds();
        for (int a = 0; a < 2; ++a)
            if (Axis(offset, a) != 0)
                Axis(position, a) -= RubberDelta(Axis(offset, a), Axis(view.max, a) - Axis(view.min, a));
    }
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    // Also protects the division by dt below.
    if (dt <= 0) return;
    Vector2 offset = Offset({});
    Vector2 position = c->anchoredPosition();
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        for (int a = 0; a < 2; ++a) {
            // Outside the edges the spring takes over this axis, and its coasting speed is dropped
            // so the two do not add up.
            if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
                float speed = springVelocity_[a];
                Axis(position, a) =
                    SmoothDamp(Axis(position, a), Axis(position, a) + Axis(offset, a), speed, elasticity, dt);
                springVelocity_[a] = speed;
                Axis(velocity_, a) = 0;
            } else if (inertia) {
                // The power of dt makes the slowdown independent of the frame rate: at rate 0.135
                // a speed of 1000 is 135 after one second.
                Axis(velocity_, a) *= std::pow(decelerationRate, dt);
                // Decay alone would not reach zero; the cut-off lets the content come to rest and
                // the outer test skip the work.
                if (std::fabs(Axis(velocity_, a)) < 1) Axis(velocity_, a) = 0;
                Axis(position, a) += Axis(velocity_, a) * dt;
                springVelocity_[a] = 0;
            } else {
                Axis(velocity_, a) = 0;
            }
        }
        // Checks the position just computed, not the present one, so coasting stops exactly at the
        // edge and loses its speed on that axis.
        if (movementType == MovementType::Clamped) {
            Vector2 back = Offset(position - c->anchoredPosition());
            position += back;
            if (back.x != 0) velocity_.x = 0;
            if (back.y != 0) velocity_.y = 0;
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia) {
        Vector2 measured = (c->anchoredPosition() - prevPosition_) / dt;
        // Smooths the measured speed, so one uneven frame has little effect on the release: a dt
        // of 0.02 gives the new sample a weight of 0.2.
        velocity_ = Vector2::Lerp(velocity_, measured, std::min(1.0f, dt * 10));
    }
    // Must follow the measurement above. It is also kept current outside drags, so a new drag does
    // not measure from an old position.
    prevPosition_ = c->anchoredPosition();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

// Content 500 long in a view of 200 has a range of 300; with its low end 150 below the view's, the
// result is 0.5. Content that fits gives 0, as there is nothing to scroll.
Vector2 ScrollRect::normalizedPosition() const {
    Bounds c = ContentBounds(), v = ViewBounds();
    Vector2 out{};
    for (int a = 0; a < 2; ++a) {
        float range = (Axis(c.max, a) - Axis(c.min, a)) - (Axis(v.max, a) - Axis(v.min, a));
        Axis(out, a) = range > 0 ? (Axis(v.min, a) - Axis(c.min, a)) / range : 0.0f;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    RectTransform* c = content();
    if (!c) return;
    Bounds b = ContentBounds(), v = ViewBounds();
    Vector2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
        float range = (Axis(b.max, a) - Axis(b.min, a)) - (Axis(v.max, a) - Axis(v.min, a));
        // An axis whose content fits keeps its position.
        if (range <= 0) continue;
        float want = Axis(v.min, a) - std::clamp(Axis(n, a), 0.0f, 1.0f) * range;
        // Shifts by the difference between wanted and present edge, so the content's own anchors
        // and pivot need not be known.
        Axis(position, a) += want - Axis(b.min, a);
    }
    SetContentPosition(position);
    // Otherwise earlier inertia would carry the content away from the requested place.
    velocity_ = {};
}

void ScrollRect::DescribeType(ComponentTypeBuilder<ScrollRect>& t) {
    using S = ScrollRect;
    t.Field("content", &S::contentPath);
    t.Field("viewport", &S::viewportPath);
    t.Field("horizontal", &S::horizontal);
    t.Field("vertical", &S::vertical);
    // The names stand in the same order as the enumerators of MovementType; keep the two in step.
    EnumField(t, "movementType", &S::movementType, {"Unrestricted", "Elastic", "Clamped"});
    t.Field("elasticity", &S::elasticity);
    t.Field("inertia", &S::inertia);
    t.Field("decelerationRate", &S::decelerationRate);
}

}  // namespace Platform
