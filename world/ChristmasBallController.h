#pragma once
#include "world/BaseExplosiveObject.h"

namespace Tumbleworks {

/// A Christmas ball: Active freezes the human parts within its radius and blasts at once.
class ChristmasBallController : public BaseExplosiveObject {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ChristmasBallController>& t);

    void Awake() override;
    void Active() override;
    void Explosion(Platform::Vector2 posExplosion) override;
};

}  // namespace Tumbleworks
