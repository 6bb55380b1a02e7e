/*
 * Keeps two things apart: whether the belt is switched on, stored as the Active state, and whether
 * it runs, which TurnOn and TurnOff set. Active, Deactive and Pin choose between those two, which
 * move the animator, the surface effector and the wheel routine together. SetEffectorSpeed derives
 * the surface direction from the object's x scale, at start and after a flip.
 */
#include "world/ConveyorBeltController.h"

#include "framework/TransformExtension.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/routine/Routines.h"
#include "world/MechanismRow.h"

using namespace Platform;
using VexaFramework::TransformExtension;

namespace Tumbleworks {

void ConveyorBeltController::DescribeType(ComponentTypeBuilder<ConveyorBeltController>& t) {
    t.Base<BaseObjectController>();
}

void ConveyorBeltController::Awake() {
    BaseObjectController::Awake();
    speedSurfaceEffector = MechanismRow::Para1(objectID);
    trMainWheels = TransformExtension::FindTransformRecursive(transform(), "mainWheel");
    trSmallWheels = TransformExtension::FindTransformRecursive(transform(), "smallWheel");
    if (auto* a = gameObject()->GetComponent<Animator>()) {
        animator = a;
        a->SetEnabled(false);
    }
    if (Transform* top = TransformExtension::FindTransformRecursive(transform(), "topEffector")) {
        goSurfaceEffector = top->gameObject()->GetComponent<SurfaceEffector2D>();
        top->gameObject()->SetActive(false);
    }
}

void ConveyorBeltController::Active() {
    BaseObjectController::Active();
    // Stored before the Freeze test, so a belt switched on while frozen still starts when
    // Pin(false) finds the state.
    dictStatusActions.Set(ActionObjectType::Active, true);
    if (!GetStateAction(ActionObjectType::Freeze)) TurnOn();
}

void ConveyorBeltController::Deactive() {
    BaseObjectController::Deactive();
    dictStatusActions.Set(ActionObjectType::Active, false);
    TurnOff();
}

void ConveyorBeltController::TurnOn() {
    if (Animator* a = animator.Get()) a->SetEnabled(true);
    if (SurfaceEffector2D* e = goSurfaceEffector.Get()) e->gameObject()->SetActive(true);
    // TurnOn can be called on a running belt; a second routine beside the first would turn the
    // wheels at double speed.
    Routines::Stop(corouRotateWheel);
    corouRotateWheel = Routines::Start(this, RotateWheels());
    SetEffectorSpeed();
}

void ConveyorBeltController::TurnOff() {
    if (Animator* a = animator.Get()) a->SetEnabled(false);
    if (SurfaceEffector2D* e = goSurfaceEffector.Get()) e->gameObject()->SetActive(false);
    Routines::Stop(corouRotateWheel);
    corouRotateWheel = {};
}

bool ConveyorBeltController::IsRunning() const { return Routines::IsRunning(corouRotateWheel); }

void ConveyorBeltController::Pin(bool isPin) {
    BaseObjectController::Pin(isPin);
    if (isPin) TurnOff();
    else if (GetStateAction(ActionObjectType::Active)) TurnOn();
}

void ConveyorBeltController::Flip() {
    BaseObjectController::Flip();
    // Has to follow the base flip, as the direction is read from the scale it leaves behind.
    SetEffectorSpeed();
}

void ConveyorBeltController::SetEffectorSpeed() {
    // A speed of 3 becomes -3 for a belt mirrored to x = -1.
    if (SurfaceEffector2D* e = goSurfaceEffector.Get())
        e->speed = transform()->localScale().x > 0 ? speedSurfaceEffector : -speedSurfaceEffector;
}

// The wheels turn every rendered frame; the routine waits on game time, so a pause holds them.
Routine ConveyorBeltController::RotateWheels() {
    for (;;) {
        // Degrees per frame: the small wheels turn three times as fast as the main ones, at 60
        // frames a second 360 against 120 degrees a second.
        for (auto [container, step] : {std::pair{trMainWheels.Get(), -2.0f}, std::pair{trSmallWheels.Get(), -6.0f}}) {
            if (!container) continue;
            for (int i = 0; i < container->childCount(); ++i) {
                Transform* wheel = container->GetChild(i);
                wheel->SetLocalRotationZ(wheel->localEulerAngles().z + step);
            }
        }
        co_await NextFrame();
        while (Time::timeScale() == 0) co_await NextFrame();
    }
}

}  // namespace Tumbleworks
