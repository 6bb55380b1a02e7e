#pragma once

namespace Tumbleworks {

/// Marker: no clothes go onto the body part that carries it.
class IgnoreApplyClothes {
public:
    virtual ~IgnoreApplyClothes() = default;
};

}  // namespace Tumbleworks
