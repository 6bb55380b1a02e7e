#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/EventHandlers.h"

namespace Platform {
class RectTransform;
}

namespace Tumbleworks {

/// The on-screen stick of the control panel: a press or drag on the pad turns and walks the
/// human taken over, a release or the pointer leaving stops it. It works in pointer (screen)
/// coordinates, so it measures half the pad's width on screen once, 0.1 s of real time after it
/// first runs; until then a press sends no direction.
///
/// Template contract: its object is the touch area; "Background" (the pad) below it, and
/// "Knob" below the pad, anchored at its centre.
class VirtualJoystick : public Platform::Behaviour,
                        public Platform::IPointerDownHandler,
                        public Platform::IDragHandler,
                        public Platform::IPointerUpHandler,
                        public Platform::IPointerExitHandler {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<VirtualJoystick>& t);
    static constexpr float kMeasureDelay = 0.1f;

    Platform::Ref<Platform::RectTransform> Background;
    Platform::Ref<Platform::RectTransform> Knob;
    /// How far the knob may travel, as a fraction of half the pad's width.
    float offset = 1;
    Platform::Vector2 PointPosition{};
    /// Half the pad's width in screen pixels; 0 until measured.
    float worldsizeJoyStick = 0;

    void Awake() override;
    void OnEnable() override;
    /// Measures worldsizeJoyStick now (the delayed call's work).
    void Measure();

    void OnPointerDown(Platform::PointerEventData& e) override { OnDrag(e); }
    void OnDrag(Platform::PointerEventData& e) override;
    void OnPointerUp(Platform::PointerEventData&) override { Release(); }
    void OnPointerExit(Platform::PointerEventData&) override { Release(); }
    /// The stick to rest, with one stop to the human when it was held.
    void Release();

private:
    Platform::TweenHandle measureTween_;
    bool held_ = false;
};

}  // namespace Tumbleworks
