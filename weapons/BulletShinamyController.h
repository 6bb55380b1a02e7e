#pragma once
#include "weapons/BaseBulletController.h"

/// The taper bullet of the fighter's bursts: an ordinary projectile whose hits show no spark
/// and play no sound (a burst is a hundred of them).
class BulletShinamyController : public Tumbleworks::BaseBulletController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BulletShinamyController>& t) {
        t.Base<Tumbleworks::BaseBulletController>();
    }

    void Awake() override;
};
