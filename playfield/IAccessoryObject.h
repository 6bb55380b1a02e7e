#pragma once
#include "framework/SharedEnums.h"

namespace Platform {
class GameObject;
}

namespace Tumbleworks {

/// An item a ragdoll human wears on one body part instead of holding it (blasters, the jetpack,
/// the parachute, the respirator mask). Slot order is the interface's contract.
class IAccessoryObject {
public:
    virtual ~IAccessoryObject() = default;
    /// The kind of body part the item goes on.
    virtual BodyType TargetBodyPartApply() = 0;
    /// Puts the item on the body part object; `_accessory` is the item's own object.
    /// isApplyUsingMenu is true when the action menu asked for it, and is passed on unchanged.
    virtual void ApplyAccessoryToHuman(Platform::GameObject* _accessory, Platform::GameObject* _bodyPart,
                                       bool isApplyUsingMenu) = 0;
};

}  // namespace Tumbleworks
