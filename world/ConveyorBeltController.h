#pragma once
#include "platform/physics/SurfaceEffector2D.h"
#include "platform/render/Animator.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "playfield/BaseObjectController.h"

namespace Tumbleworks {

/// A conveyor belt: switched on (and not pinned) its top surface carries what lies on it at its
/// row's speed (`para1`), the other way when flipped, and its wheels turn; pinned it stands
/// still and runs again once unpinned while still switched on.
class ConveyorBeltController : public BaseObjectController {
public:
    Platform::Ref<Platform::Transform> trMainWheels, trSmallWheels;
    Platform::Ref<Platform::Animator> animator;
    Platform::Ref<Platform::SurfaceEffector2D> goSurfaceEffector;
    Platform::RoutineHandle corouRotateWheel;
    float speedSurfaceEffector = 0;

    static void DescribeType(Platform::ComponentTypeBuilder<ConveyorBeltController>& t);

    void Active() override;
    void Deactive() override;
    void Pin(bool isPin) override;
    void Flip() override;
    void TurnOn();
    void TurnOff();
    bool IsRunning() const;

    void Awake() override;

private:
    void SetEffectorSpeed();
    Platform::Routine RotateWheels();
};

}  // namespace Tumbleworks
