#pragma once
#include <any>
#include <functional>

namespace VexaFramework {

/// One entry of a weighted random choice.
struct RandomData {
    std::any value;
    /// Chance of this entry in percent.
    float probability = 0;
    std::function<void()> callBack;
};

}  // namespace VexaFramework
