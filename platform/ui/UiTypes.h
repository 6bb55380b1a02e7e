#pragma once

namespace Platform {

/// Registers the UI components by type name, after those of the modules they use; once.
void RegisterUiTypes();

}  // namespace Platform
