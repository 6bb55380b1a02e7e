/*
 * Sets the turret up with its bullet and casing templates, after the base's Awake.
 */
#include "weapons/GatlingTurretController.h"

namespace Tumbleworks {

void GatlingTurretController::Awake() {
    BaseTurretController::Awake();
    LoadTurretTemplates(PrefabName::BulletCeilingTurret, PrefabName::ShellsCasingPKM);
}

}  // namespace Tumbleworks
