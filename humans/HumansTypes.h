#pragma once

namespace Tumbleworks {

/// Registers the ragdoll humans' components by type name, after those of the modules they use;
/// once.
void RegisterHumansTypes();

}  // namespace Tumbleworks
