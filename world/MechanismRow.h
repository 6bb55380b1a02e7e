#pragma once
#include "framework/SharedEnums.h"

namespace Tumbleworks {

/// The numbers the mechanisms read from their item row.
struct MechanismRow {
    /// `para1` as a number; 0 (with a warning) when the row has none or it cannot be read.
    static float Para1(ObjectID id);
};

}  // namespace Tumbleworks
