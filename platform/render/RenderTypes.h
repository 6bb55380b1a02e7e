#pragma once

namespace Platform {

/// Registers the render components by type name, after those of the modules they use; once.
void RegisterRenderTypes();

}  // namespace Platform
