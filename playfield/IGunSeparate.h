#pragma once

namespace Tumbleworks {

/// A gun built into a character (a child of one of its parts, never placeable by itself).
/// The character drives it from its own attack routines: one shot when the fire delay has
/// passed, a hold-fire loop on real time, and the muzzle flash mirrored when it turns.
/// Nothing fires while the game is paused.
class IGunSeparate {
public:
    virtual ~IGunSeparate() = default;
    virtual void Active() = 0;
    virtual void HoldActive() = 0;
    virtual void StopHoldActive() = 0;
    virtual void UpdateMuzzleFlashRotation() = 0;
};

}  // namespace Tumbleworks
