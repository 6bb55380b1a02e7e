#pragma once

namespace Tumbleworks {

/// Registers the component types of explosives, powers, mechanisms, vehicles and connection
/// tools by name (templates place them). Runs once; later calls do nothing.
void RegisterWorldTypes();

}  // namespace Tumbleworks
