#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/ui/EventHandlers.h"

namespace Platform {
class GameObject;
class RectTransform;
}  // namespace Platform

namespace Tumbleworks {

/// The resize handle on the scale panel: two bars ("pivotX", "pivotY") whose common width shows
/// the scale. It sits over the centre of its targets and turns with a single one; pressing it and
/// moving the finger from or toward that centre lengthens or shortens the bars, and every target
/// takes the uniform scale the width stands for, 0.3 to 5.
class PivotScaleEventController : public Platform::Behaviour,
                                  public Platform::IPointerDownHandler,
                                  public Platform::IPointerUpHandler {
public:
    // State, in declaration order.
    Platform::Ref<Platform::RectTransform> rectPivotX, rectPivotY;
    /// The layout width of "pivotX": the factor 1.
    float defWidthPivot = 0;
    float startCanvasDistance = 0;
    Platform::RoutineHandle corouScale;
    Platform::RoutineHandle corouFollowTarget;
    /// The canvas in reference units (1100 wide, the screen's proportions).
    Platform::Vector2 canvasSize{};
    float minWidthPivot = 0, maxWidthPivot = 0;
    Platform::Ref<Platform::RectTransform> mRectTransform;
    Platform::Vector2 offSetSafeArea{};

    /// Stops both routines, takes the targets, sets the bars and starts following. Given the play
    /// field's selection list itself it tracks the live selection; any other list is copied.
    void SetTarget(const std::vector<Platform::Ref<Platform::GameObject>>& targets);
    /// The targets' mean position (those that still exist; the origin when none does).
    Platform::Vector2 GetCenterPos() const;
    /// A single existing target's rotation, else none.
    float GetCenterRot() const;
    const std::vector<Platform::Ref<Platform::GameObject>>& targetsScale() const;

    void Awake() override;
    void OnPointerDown(Platform::PointerEventData&) override;
    void OnPointerUp(Platform::PointerEventData&) override;

private:
    Platform::Routine ieFollowTarget();
    Platform::Routine ieScaleObjectEditor();
    void SetBarWidth(float width);
    /// Canvas units between the targets' centre and the primary pointer.
    float CanvasDistance() const;

    std::vector<Platform::Ref<Platform::GameObject>> ownTargets_;
    bool followSelection_ = false;
};

}  // namespace Tumbleworks
