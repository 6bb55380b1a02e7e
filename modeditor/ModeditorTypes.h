#pragma once

namespace Tumbleworks {

/// Registers the mod editor's screens, template parts and collider outlines by type name, after
/// those of the modules they use; once.
void RegisterModeditorTypes();

}  // namespace Tumbleworks
