#pragma once
#include "humans/BaseHoppingToilet.h"

namespace Tumbleworks {

/// The hopping toilet with several riders; alive while any of them is.
class ToiletHydraController : public BaseHoppingToilet {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ToiletHydraController>& t);

    static constexpr float kAimReach = 0.35f;

    /// Its own position plus its up axis times a random length in [0, kAimReach].
    Platform::Vector3 GetRandomPosBody() override;
};

}  // namespace Tumbleworks
