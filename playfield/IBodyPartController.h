#pragma once

namespace Tumbleworks {

class IHumanController;

/// What the play field asks of one rigid part of a ragdoll. The play field and the screens test
/// for it on a selected object to tell a ragdoll part from any other object; the whole ragdoll
/// is reached through the part's IPartOfBigObject.
class IBodyPartController {
public:
    virtual ~IBodyPartController() = default;
    /// The controller of the part's ragdoll; null for a part that lost its human.
    virtual IHumanController* GetHumanController() const = 0;
    /// True once the part has broken off its body.
    virtual bool IsBreaked() const = 0;
};

}  // namespace Tumbleworks
