#pragma once

namespace Tumbleworks {

/// Registers the store's popups by type name; once.
void RegisterOnlineTypes();

}  // namespace Tumbleworks
