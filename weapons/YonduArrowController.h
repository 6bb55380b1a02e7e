#pragma once
#include "weapons/BaseHoverStriker.h"

namespace Tumbleworks {

/// The homing arrow: works only while held. It hovers by its holder and, while the holder
/// attacks, flies a wavy line at the nearest enemy that ends one unit beyond its body.
class YonduArrowController : public BaseHoverStriker {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<YonduArrowController>& t);

    static constexpr float kDuration = 0.75f;
    /// Whatever its item row says.
    static constexpr float kDamage = 3000;
    static constexpr float kStep = 0.5f;
    static constexpr float kWave = 0.3f;

    std::vector<Platform::Vector2> StrikePath(Platform::Vector2 p, Platform::Vector2 dir, Platform::Vector2 perp,
                                              float d, Platform::Vector2 b) override;
    float StrikeDuration() const override { return kDuration; }
    float HitDamage() const override { return kDamage; }
};

}  // namespace Tumbleworks
