#pragma once

namespace Tumbleworks {

/// Registers the screens' components by type name, after those of the modules they use; once.
void RegisterHudTypes();

}  // namespace Tumbleworks
