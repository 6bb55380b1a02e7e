#pragma once

namespace Tumbleworks {

/// A held weapon that leaves the hand when its holder's auto attack is switched on or off.
class IThrowWeapon {
public:
    virtual ~IThrowWeapon() = default;
    /// Flies off along the holder's facing: sx is the holder's x scale (negative: to the left).
    /// The holder lets go of it right after.
    virtual void Throw(float sx) = 0;
};

}  // namespace Tumbleworks
