#pragma once
#include "framework/SharedEnums.h"

namespace Tumbleworks {

/// What a worn item asks of the human wearing it; answered on the human's root object (the
/// object a body part answers to IPartOfBigObject::GetParentObject).
class IAccessoryWearer {
public:
    virtual ~IAccessoryWearer() = default;
    /// The material the human's body is made of (not a worn armour's).
    virtual MaterialType GetBodyMaterial() const = 0;
};

}  // namespace Tumbleworks
