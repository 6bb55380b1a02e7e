#pragma once
#include "framework/SharedEnums.h"
#include "platform/core/Rect.h"

namespace Tumbleworks {

/// A clothes set as the play field places and saves it.
class IBaseClothes {
public:
    virtual ~IBaseClothes() = default;
    /// The item the set was placed as (set by the tap drop).
    virtual void SetIdObject(ObjectID id) = 0;
    /// True when at least one piece lies strictly inside the box grown by offset on every side.
    virtual bool IsInRange(const Platform::Rect& bounds, float offset) const = 0;
};

}  // namespace Tumbleworks
