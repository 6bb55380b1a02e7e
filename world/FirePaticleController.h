#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace Tumbleworks {

/// On a flame particle system: each collision of its particles with an object sets it alight
/// (a human part through IEffectHuman, any other object through IGeneralObject), once per event.
class FirePaticleController : public Platform::Behaviour {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<FirePaticleController>&) {}

    Platform::Ref<Platform::ParticleSystem> part;
    std::vector<Platform::ParticleCollisionEvent> collisionEvents;

    void Awake() override;
    void OnParticleCollision(Platform::GameObject* other) override;
};

}  // namespace Tumbleworks
