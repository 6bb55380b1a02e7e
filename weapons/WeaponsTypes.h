#pragma once

namespace Tumbleworks {

/// Registers the component types of the firearms, projectiles, casings and their effects by
/// name (templates place them), after the play field's. Runs once.
void RegisterWeaponsTypes();

}  // namespace Tumbleworks
