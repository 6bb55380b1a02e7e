#pragma once
#include <vector>

#include "weapons/BaseGunSeparateController.h"

namespace Tumbleworks {

/// The fan titan's front gun: each shot fires one to three bullets (a second and a third each
/// with probability 1/2), every one with its own spread within 5 degrees of the muzzle, and
/// pushes nothing back.
class GunTitanFanManController : public BaseGunSeparateController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<GunTitanFanManController>& t) {
        t.Base<BaseGunSeparateController>();
    }
    static constexpr float kSpread = 5;

    void SpawnBullet() override;
    /// The bullets of the last shot, in the order they were fired.
    const std::vector<Platform::Ref<Platform::GameObject>>& lastBurst() const { return lastBurst_; }

private:
    Platform::GameObject* SpawnOne();
    std::vector<Platform::Ref<Platform::GameObject>> lastBurst_;
};

}  // namespace Tumbleworks
