#pragma once

namespace Tumbleworks {

/// Registers the play field's components by type name, after those of the modules they use; once.
void RegisterPlayfieldTypes();

}  // namespace Tumbleworks
