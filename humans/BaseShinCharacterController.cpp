/*
 * Raises two force scales after the base Awake and stops auto attack on reset.
 */
#include "humans/BaseShinCharacterController.h"

void BaseShinCharacterController::Awake() {
    HumanController::Awake();
    scaleForceWalk = 2;
    scaleForceHead = 1.2f;
}

void BaseShinCharacterController::ResetPara() {
    HumanController::ResetPara();
    StopAutoAttack();
}
