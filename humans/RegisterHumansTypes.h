#pragma once

namespace Tumbleworks {

/// Registers the ragdoll humans' component types by name (their templates place them).
/// Runs once; later calls do nothing.
void RegisterHumansTypes();

}  // namespace Tumbleworks
