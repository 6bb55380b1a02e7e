/*
 * Holds a number between two limits and shows it by moving the anchors of a fill and a handle.
 * Values pass through Clamp and Store, which redraws on a change; SetValue also raises the event.
 * Pointer input takes the reverse path: UpdateDrag turns a screen point into a 0 to 1 fraction and
 * hands it to SetNormalizedValue.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Invariant.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFields.h"

namespace Platform {

RectTransform* Slider::fill() const { return fillRectPath.empty() ? nullptr : ResolvePath(*this, fill_, fillRectPath); }
RectTransform* Slider::handle() const {
    return handleRectPath.empty() ? nullptr : ResolvePath(*this, handle_, handleRectPath);
}

float Slider::Clamp(float v) const {
    // A NaN would pass through std::clamp unchanged, so non-finite input becomes the minimum.
    if (!std::isfinite(v)) v = min_;
    // std::clamp needs its bounds in order, and the limits may be crossed while they are being
    // set.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return whole_ ? static_cast<float>(Invariant::RoundHalfEven(v)) : v;
}

bool Slider::Store(float v) {
    v = Clamp(v);
    // Compared after clamping: setting 5 on a 0-1 slider that stands at 1 is no change, so there
    // is no redraw and no event.
    if (v == value_) return false;
    value_ = v;
    UpdateVisuals();
    return true;
}

void Slider::SetValue(float v) {
    if (Store(v)) onValueChanged.Invoke(value_);
}
void Slider::SetValueWithoutNotify(float v) { Store(v); }

// Limits set one after the other may cross on the way (min 3 before max 8 on a 0-1 slider):
// the value waits for them to be in order before it is clamped.
void Slider::SetMinValue(float v) {
    min_ = v;
    if (min_ <= max_) SetValue(value_);
    // Needed even if the value stays, because its fraction moves with the limits: 5 on 0 to 10 is
    // 0.5, but 0.75 once the minimum is -10.
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    if (min_ <= max_) SetValue(value_);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
    whole_ = v;
    if (min_ <= max_) SetValue(value_);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero; the clamp keeps the fraction in range while limits are
    // crossed.
    return max_ == min_ ? 0.0f : std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}
void Slider::SetNormalizedValue(float v) { SetValue(min_ + (max_ - min_) * std::clamp(v, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    // Writes only the sliding axis; the other keeps the anchors read from the rectangle.
    auto set = [&](Vector2& v, float x) { (vertical ? v.y : v.x) = x; };
    // At n 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed. The handle has both anchors on
    // one point, 0.3 or 0.7, so its size on this axis does not depend on the value.
    if (RectTransform* f = fill()) {
        Vector2 lo = f->anchorMin(), hi = f->anchorMax();
        set(lo, reverse ? 1 - n : 0);
        set(hi, reverse ? 1 : n);
        f->SetAnchors(lo, hi);
    }
    if (RectTransform* h = handle()) {
        Vector2 lo = h->anchorMin(), hi = h->anchorMax();
        set(lo, reverse ? 1 - n : n);
        set(hi, reverse ? 1 - n : n);
        h->SetAnchors(lo, hi);
    }
}

void Slider::UpdateDrag(Vector2 screen) {
    // The area the handle or fill slides in is their parent; without either, the slider itself.
    RectTransform* area = handle() ? handle()->parentRect() : fill() ? fill()->parentRect() : RectOf(this);
    if (!area) return;
    Vector2 local;
    if (!area->ScreenPointToLocalPoint(screen, local)) return;
    Rect r = area->rect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    float span = vertical ? r.height : r.width;
    if (span <= 0) return;
    // Local space starts at the pivot, so the rectangle's edge is subtracted. In an area 200 wide
    // with pivot 0.5, local x 50 gives 150 / 200 = 0.75, or 0.25 from right to left. Points beyond
    // the ends are clamped by SetNormalizedValue.
    float n = vertical ? (local.y - r.y) / span : (local.x - r.x) / span;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // A press moves the value at once, without waiting for a drag.
    if (IsInteractable()) UpdateDrag(e.position);
}
void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) UpdateDrag(e.position);
}
void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::DescribeType(ComponentTypeBuilder<Slider>& t) {
    using S = Slider;
    t.Base<Selectable>();
    EnumField(t, "direction", &S::direction, {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});
    t.Field("fillRect", &S::fillRectPath);
    t.Field("handleRect", &S::handleRectPath);
    t.Property<float>("minValue", &S::minValue, [](S& s, const float& v) { s.SetMinValue(v); });
    t.Property<float>("maxValue", &S::maxValue, [](S& s, const float& v) { s.SetMaxValue(v); });
    t.Property<bool>("wholeNumbers", &S::wholeNumbers, [](S& s, const bool& v) { s.SetWholeNumbers(v); });
    // Listed after the limits and wholeNumbers because its setter clamps and rounds with them: a 5
    // set on a 0-1 slider before the maximum becomes 10 would be cut to 1.
    t.Property<float>("value", &S::value, [](S& s, const float& v) { s.SetValueWithoutNotify(v); });
}

}  // namespace Platform
