#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/EventHandlers.h"

namespace Platform {
class RectTransform;
}

namespace Tumbleworks {

/// The colour pad of the draw panel: a press or drag on it moves the knob there and hands the
/// point, each axis in -1 ... 1 from the pad's centre, to the editor's colour choice.
///
/// Layout contract: "Background" (the pad's picture) and "Knob" below the pad's object, the knob
/// anchored at the pad's centre. Knob and pointer positions are both screen pixels, and the pad's
/// half-size is measured again at every event, so the pad reads the same colour at any screen
/// size.
class PanelColorController : public Platform::Behaviour,
                             public Platform::IPointerDownHandler,
                             public Platform::IDragHandler {
public:
    Platform::Ref<Platform::RectTransform> Background;
    Platform::Ref<Platform::RectTransform> Knob;
    Platform::Vector2 offsetInside;
    float sizeBgX = 0, sizeBgY = 0;

    void Awake() override;
    void Start() override;
    void OnPointerDown(Platform::PointerEventData& e) override { OnDrag(e); }
    void OnDrag(Platform::PointerEventData& e) override;
    /// Half the pad's width and height in screen pixels, from the knob's positions.
    void Measure();
};

}  // namespace Tumbleworks
