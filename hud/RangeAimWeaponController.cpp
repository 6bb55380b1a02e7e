/*
 * Turns a held pad into continuous aiming of the selected human. Pressing starts the aim and an
 * endless tween whose update sends the pointer's world position; releasing kills the tween and
 * stops the aim. The human is looked up on every call, so a changed selection is followed at once.
 */
#include "hud/RangeAimWeaponController.h"

#include "framework/GameMgr.h"
#include "hud/HumanControll.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

Vector2 RangeAimWeaponController::WorldPoint(Vector2 screen) {
    GameMgr* game = GameMgr::instance;
    Camera* camera = game ? game->mainCamera.Get() : nullptr;
    // Without a main camera the screen point is returned unconverted.
    if (!camera) return screen;
    Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y};
}

Vector2 RangeAimWeaponController::PrimaryPointer() {
    if (Input::touchCount() > 0) return Input::GetTouch(0).position;
    return Input::mousePosition();
}

void RangeAimWeaponController::OnPointerDown(PointerEventData&) {
    // A second press before a release would otherwise leave two loops running, with a handle to
    // only one of them.
    Tweens::Kill(tweenAim);
    HumanControll::OfSelected().StartAimTarget();
    // The delay's own callback is empty; -1 repeats it without end.
    tweenAim = Tweens::Delay(kLoopSeconds, [] {})
                   .SetLoops(-1)
                   .SetEase(Ease::Linear)
                   .OnUpdate([] { HumanControll::OfSelected().AimTarget(WorldPoint(PrimaryPointer())); })
                   .BindTo(this);
}

void RangeAimWeaponController::OnPointerUp(PointerEventData&) {
    Tweens::Kill(tweenAim);
    HumanControll::OfSelected().StopAimTarget();
}

void RangeAimWeaponController::OnDrag(PointerEventData& e) {
    HumanControll::OfSelected().AimTarget(WorldPoint(e.pointerCurrentRaycast.screenPosition));
}

}  // namespace Tumbleworks
