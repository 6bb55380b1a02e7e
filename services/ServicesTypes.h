#pragma once

namespace VexaFramework {

/// Registers the services' components by type name, after those of the modules they use; once.
void RegisterServicesTypes();

}  // namespace VexaFramework
