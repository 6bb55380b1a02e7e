/*
 * Keeps the gun's angle inside an arc chosen by the turret's facing. The limits are recomputed on
 * waking and after each scale change here, and LimitAngle reads them.
 */
#include "weapons/NavalTurretController.h"

#include <algorithm>

#include "framework/UltilsFuntion.h"
#include "platform/core/GameObject.h"

using namespace VexaFramework;

namespace Tumbleworks {

void NavalTurretController::Awake() {
    BaseTurretController::Awake();
    LoadTurretTemplates(PrefabName::BulletNavalTurret, std::nullopt);
    UpdateLimitAngleGun();
}

void NavalTurretController::Flip() {
    // The base flips first, because the limits are taken from the resulting sign of the x scale.
    BaseTurretController::Flip();
    UpdateLimitAngleGun();
}

void NavalTurretController::ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) {
    BaseTurretController::ForceSetScale(pivotXGreaterZero, pivotYGreaterZero);
    UpdateLimitAngleGun();
}

void NavalTurretController::UpdateLimitAngleGun() {
    bool right = transform()->localScale().x > 0;
    minAngle = right ? -20.0f : -200.0f;
    maxAngle = right ? 200.0f : 20.0f;
}

float NavalTurretController::LimitAngle(float a) const {
    // The clamp comes last and guarantees the range: facing right, a normalised 210 is cut to 200,
    // while -15 passes.
    return std::clamp(UltilsFuntion::NormalizeAngle(a, minAngle, maxAngle), minAngle, maxAngle);
}

}  // namespace Tumbleworks
