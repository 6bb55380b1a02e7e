/*
 * Forwards the control panel's commands to whichever human is being controlled. For each call the
 * wrapped pointer is first tried as an IControllHuman and, failing that, as a HumanController, so
 * the panel needs no knowledge of the kind of human. The wrapper holds a plain pointer and is
 * meant to be made with OfSelected for one use, then dropped.
 */
#include "hud/HumanControll.h"

#include "humans/HumanController.h"
#include "platform/core/GameObject.h"
#include "playfield/GameplayMgr.h"

using namespace Platform;

namespace Tumbleworks {

HumanControll HumanControll::OfSelected() {
    GameplayMgr* field = GameplayMgr::Current();
    return HumanControll(field ? field->humanSelected.Get() : nullptr);
}

namespace {
// dynamic_cast on a null pointer gives null, so a missing human fails both casts and the call ends
// without effect.
IControllHuman* Own(IHumanController* human) { return dynamic_cast<IControllHuman*>(human); }
HumanController* Ragdoll(IHumanController* human) { return dynamic_cast<HumanController*>(human); }
}  // namespace

void HumanControll::Jump() {
    if (IControllHuman* own = Own(human_)) own->Jump();
    else if (HumanController* ragdoll = Ragdoll(human_)) ragdoll->Jump();
}

void HumanControll::OnJoystickHold(Vector2 dir, float magnitude) {
    if (IControllHuman* own = Own(human_)) own->OnJoystickHold(dir, magnitude);
    else if (HumanController* ragdoll = Ragdoll(human_)) ragdoll->OnJoystickHold(dir, magnitude);
}

bool HumanControll::DirectActive() {
    if (IControllHuman* own = Own(human_)) return own->DirectActive();
    // Neither cast matching reads as false, the same answer a dead human gives.
    HumanController* ragdoll = Ragdoll(human_);
    return ragdoll && ragdoll->DirectActive();
}

void HumanControll::StartAimTarget() {
    if (IControllHuman* own = Own(human_)) own->StartAimTarget();
    else if (HumanController* ragdoll = Ragdoll(human_)) ragdoll->StartAimTarget();
}

void HumanControll::AimTarget(Vector2 posTarget) {
    if (IControllHuman* own = Own(human_)) own->AimTarget(posTarget);
    else if (HumanController* ragdoll = Ragdoll(human_)) ragdoll->AimTarget(posTarget);
}

void HumanControll::StopAimTarget() {
    if (IControllHuman* own = Own(human_)) own->StopAimTarget();
    else if (HumanController* ragdoll = Ragdoll(human_)) ragdoll->StopAimTarget();
}

}  // namespace Tumbleworks
