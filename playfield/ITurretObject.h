#pragma once

namespace Tumbleworks {

/// A placed turret as the attracting holes see it: they blow up what they swallow of it and
/// free it from its wall.
class ITurretObject {
public:
    virtual ~ITurretObject() = default;
    /// Destroys the joint that pins the turret to the wall, if it still has one; nothing else.
    virtual void DestroyJointPinWall() {}
};

}  // namespace Tumbleworks
