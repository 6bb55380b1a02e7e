#pragma once
#include "framework/SharedEnums.h"
#include "platform/core/Vector2.h"

namespace Platform {
class GameObject;
}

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
    /// Which part of the body it is (head, hand...).
    virtual BodyType GetBodyType() const { return BodyType::Head; }
    /// True when the part's human is dead (or gone).
    virtual bool IsParentDied() { return true; }
    /// Puts a worn item on this part through its human, at offset in the part's own space;
    /// false when the part already wears one or has no human.
    virtual bool WearAccessory(Platform::GameObject* /*accessory*/, Platform::Vector2 /*offset*/,
                               bool /*isApplyUsingMenu*/) {
        return false;
    }
};

}  // namespace Tumbleworks
