#pragma once

namespace Tumbleworks {

/// Registers the screens' component types by name. Runs once; later calls do nothing.
void RegisterHudTypes();

}  // namespace Tumbleworks
