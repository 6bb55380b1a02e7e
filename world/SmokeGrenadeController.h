#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "world/BaseExplosiveObject.h"

namespace Platform {
class ParticleSystem;
}

namespace Tumbleworks {

/// A smoke grenade: the first Active of its life puffs smoke of one of its colours for para1
/// seconds; it never blasts.
class SmokeGrenadeController : public BaseExplosiveObject {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<SmokeGrenadeController>& t);

    bool isUsed = false;
    Platform::Ref<Platform::ParticleSystem> particleSmoke;
    std::vector<Platform::Color> colorsSmoke;
    float timeActive = 0;

    void Awake() override;
    void OnDestroy() override;
    void Active() override;

private:
    Platform::TweenHandle stopSmoke_;
};

}  // namespace Tumbleworks
