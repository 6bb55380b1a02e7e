#pragma once

namespace Platform {

/// Registers the physics components by type name, after those of the modules they use; once.
void RegisterPhysicsTypes();

}  // namespace Platform
