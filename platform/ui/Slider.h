#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class RectTransform;

/// A value between minValue and maxValue set by pressing or dragging along the slider. The fill
/// rectangle's right (or top) anchor and the handle's anchors follow the normalised value.
/// Setting the value from code fires onValueChanged whenever the stored value changes. While the
/// limits are crossed (min above max, on the way to new limits) changing them leaves the value
/// alone; whole-number sliders round halves to even.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    static void DescribeType(ComponentTypeBuilder<Slider>& t);
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Direction direction = Direction::LeftToRight;
    std::string fillRectPath, handleRectPath;
    UIEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool v);

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData&) override {}
    void OnEnable() override;

private:
    float Clamp(float v) const;
    bool Store(float v);
    void UpdateVisuals();
    void UpdateDrag(Vector2 screen);
    RectTransform* fill() const;
    RectTransform* handle() const;

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    mutable PathRef<RectTransform> fill_, handle_;
};

}  // namespace Platform
