#pragma once

namespace Tumbleworks {

/// Registers the play field's component types by name (templates and scenes place them).
/// Runs once; later calls do nothing.
void RegisterPlayfieldTypes();

}  // namespace Tumbleworks
