/*
 * Marks the bullet as showing no hit effect, once the base is set up.
 */
#include "weapons/BulletShinamyController.h"

void BulletShinamyController::Awake() {
    BaseBulletController::Awake();
    iGorneSpawnEffect = true;
}
