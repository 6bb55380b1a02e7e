#pragma once
#include "weapons/BaseHoverStriker.h"

namespace Tumbleworks {

/// The thunderbolt: hovers by its holder and dashes through the nearest enemy and back while the
/// holder attacks. Switched on from the action menu with no holder it hovers over where it was
/// and strikes any living thing within kFreeRadius.
class ThunderBoltController : public BaseHoverStriker {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ThunderBoltController>& t);

    static constexpr float kFreeRadius = 4;
    static constexpr float kIdleJitter = 0.2f;
    static constexpr float kDuration = 0.69f;
    static constexpr float kNearPath = 3;

    void Active() override;
    void Deactive() override;
    void HumanDrop() override;

    std::vector<Platform::Vector2> StrikePath(Platform::Vector2 p, Platform::Vector2 dir, Platform::Vector2 perp,
                                              float d, Platform::Vector2 b) override;
    float StrikeDuration() const override { return kDuration; }
    float HitDamage() const override { return damage; }

protected:
    Platform::Transform* Search() override;
    Platform::Vector2 IdlePoint() override;
};

}  // namespace Tumbleworks
