#pragma once

/// Registers the behaviours of the demonstration scene (and the render types they use); once.
void RegisterDemoTypes();
