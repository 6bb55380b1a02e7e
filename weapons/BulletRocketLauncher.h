#pragma once
#include "weapons/BaseBulletExplosionController.h"

namespace Tumbleworks {

/// The launcher's rocket: a tomahawk's bang and the rocket blast.
class BulletRocketLauncher : public BaseBulletExplosionController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BulletRocketLauncher>& t);
    void Awake() override;
};

}  // namespace Tumbleworks
