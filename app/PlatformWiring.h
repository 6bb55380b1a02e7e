#pragma once

/// Joins platform parts that do not know each other: particles collide through physics rays,
/// downloaded images decode into textures.
void WirePlatform();
