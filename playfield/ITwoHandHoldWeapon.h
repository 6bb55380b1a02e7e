#pragma once
#include "platform/core/Vector2.h"

namespace Tumbleworks {

/// A weapon held with both hands: the human ties its front hand to the second grip point
/// ("pointHandHold2") besides the back hand's fixed joint.
class ITwoHandHoldWeapon {
public:
    virtual ~ITwoHandHoldWeapon() = default;
    /// The second hand's anchor in the weapon's own space, its signs following the weapon's
    /// current x and y scale (a mirrored weapon gives a mirrored point).
    virtual Platform::Vector2 GetOffsetPoint2Connected() = 0;
};

}  // namespace Tumbleworks
