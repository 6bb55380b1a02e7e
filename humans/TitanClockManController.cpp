/*
 * Holds the built-in guns active and both arms under torque for as long as auto attack lasts.
 * Awake collects the guns once, AutoAttack switches guns and torque together, and FlipAllPart
 * renews the torque's sign after a turn. Death goes through AutoAttack(false), so one path clears
 * everything.
 */
#include "humans/TitanClockManController.h"

#include "platform/core/GameObject.h"
#include "platform/physics/ConstantForce2D.h"
#include "playfield/IGunSeparate.h"

using namespace Platform;

namespace Tumbleworks {

void TitanClockManController::DescribeType(ComponentTypeBuilder<TitanClockManController>& t) {
    t.Base<HumanController>();
    t.Field("forceHandup", &TitanClockManController::forceHandup);
}

void TitanClockManController::Awake() {
    HumanController::Awake();
    // Collected only here, so a gun attached later is not driven by this class.
    handGuns = gameObject()->GetComponentsInChildren<IGunSeparate>(true);
}

void TitanClockManController::Start() {
    HumanController::Start();
    scaleForceWalk = kWalkFactor;
}

void TitanClockManController::SetHandTorques(float torque) {
    // Each hand is looked up anew on every call, so a hand without a force component is passed
    // over and the other still gets its torque.
    for (bool front : {true, false})
        if (ConstantForce2D* f = GetConstantForce({BodyType::Hand, front})) f->torque = torque;
}

void TitanClockManController::AutoAttack(bool isActive) {
    HumanController::AutoAttack(isActive);
    isAutoAttack = isActive;
    for (IGunSeparate* gun : handGuns) {
        if (isActive) gun->HoldActive();
        else gun->StopHoldActive();
    }
    // The sign follows the facing: 4500 to the right and -4500 to the left by default, and 0 when
    // stopping.
    SetHandTorques(isActive ? (transform()->localScale().x > 0 ? forceHandup : -forceHandup) : 0);
}

void TitanClockManController::FlipAllPart(bool isRight) {
    HumanController::FlipAllPart(isRight);
    if (isAutoAttack) SetHandTorques(isRight ? forceHandup : -forceHandup);
    // Done after the base has turned the parts, and outside auto attack too, so the flashes match
    // the new facing before the next shot.
    for (IGunSeparate* gun : handGuns) gun->UpdateMuzzleFlashRotation();
}

void TitanClockManController::Dead() {
    HumanController::Dead();
    for (IGunSeparate* gun : handGuns) gun->StopHoldActive();
    AutoAttack(false);
}

}  // namespace Tumbleworks
