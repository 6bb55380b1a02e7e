#pragma once
#include <compare>

#include "framework/SharedEnums.h"

namespace Tumbleworks {

/// Names one part of a human: its type and, for the paired limbs, front or back. Single parts
/// (head and trunk) use isFront = true.
struct BodyPartKey {
    BodyType bodyType = BodyType::Head;
    bool isFront = true;
    auto operator<=>(const BodyPartKey&) const = default;
};

}  // namespace Tumbleworks
