#pragma once

namespace Tumbleworks {

/// Registers the component types of explosives, powers, mechanisms, vehicles and connection
/// tools by name (templates place them), after the play field's. Runs once.
void RegisterWorldTypes();

}  // namespace Tumbleworks
