#pragma once
#include "platform/core/Behaviour.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/EventHandlers.h"

namespace Tumbleworks {

/// The aim pad of the control panel: while it is held the human taken over aims its weapon at
/// the world point under the primary pointer, every frame, also while the finger rests.
class RangeAimWeaponController : public Platform::Behaviour,
                                 public Platform::IPointerDownHandler,
                                 public Platform::IPointerUpHandler {
public:
    /// The aiming loop's delay; only its per-frame update matters.
    static constexpr float kLoopSeconds = 5;

    Platform::TweenHandle tweenAim;

    void OnPointerDown(Platform::PointerEventData& e) override;
    void OnPointerUp(Platform::PointerEventData& e) override;
    /// Aims at the world point under the event's current raycast position (for a layout to bind).
    void OnDrag(Platform::PointerEventData& e);

    /// The world point under a screen point, by the main camera.
    static Platform::Vector2 WorldPoint(Platform::Vector2 screen);
    /// The primary pointer: the first touch, else the mouse.
    static Platform::Vector2 PrimaryPointer();
};

}  // namespace Tumbleworks
