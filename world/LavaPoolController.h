#pragma once
#include "world/WaterPoolController.h"

namespace Tumbleworks {

/// Lava: a body part catches fire; anything else takes a crushing blow; then whatever burns
/// catches fire.
class LavaPoolController : public WaterPoolController {
public:
    static constexpr float kDamage = 50000;

    static void DescribeType(Platform::ComponentTypeBuilder<LavaPoolController>& t);

protected:
    void React(Platform::GameObject* other) override;
    PrefabName SplashEffect() const override { return PrefabName::LavaSplash; }
};

}  // namespace Tumbleworks
