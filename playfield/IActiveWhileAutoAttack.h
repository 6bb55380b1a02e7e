#pragma once

namespace Tumbleworks {

/// Marker of a held weapon that acts by itself while its holder auto-attacks: the holder tells
/// it AutoAttack instead of Active, carries it without a fixed hand joint and drops it when it
/// dies or is disabled.
class IActiveWhileAutoAttack {
public:
    virtual ~IActiveWhileAutoAttack() = default;
};

}  // namespace Tumbleworks
