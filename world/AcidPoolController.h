#pragma once
#include "world/WaterPoolController.h"

namespace Tumbleworks {

/// Acid: a living thing's root dies in it at once, a body part takes acid where it is, and fire
/// goes out.
class AcidPoolController : public WaterPoolController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<AcidPoolController>& t);

protected:
    void React(Platform::GameObject* other) override;
    PrefabName SplashEffect() const override { return PrefabName::AcidSplash; }
};

}  // namespace Tumbleworks
