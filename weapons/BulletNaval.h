#pragma once
#include "weapons/BaseBulletExplosionController.h"

namespace Tumbleworks {

/// The naval turret's shell: its own bang and the time bomb's blast.
class BulletNaval : public BaseBulletExplosionController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BulletNaval>& t);
    void Awake() override;
};

}  // namespace Tumbleworks
