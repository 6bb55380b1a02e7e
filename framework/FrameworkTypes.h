#pragma once

namespace VexaFramework {

/// Registers the framework's components by type name, after those of the modules they use; once.
void RegisterFrameworkTypes();

}  // namespace VexaFramework
