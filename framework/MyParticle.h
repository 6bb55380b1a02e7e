#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace Platform {
class ParticleSystem;
}

namespace VexaFramework {

/// A particle effect that drifts 10 units along its forward axis (the object's x axis in the
/// plane) at a speed drawn between minSpeed and maxSpeed, and returns to its pool once its
/// particles have lived out (the start lifetime of its particle system).
class MyParticle : public Platform::Behaviour {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<MyParticle>& t);
    float minSpeed = 0;
    float maxSpeed = 0;
    Platform::Ref<Platform::ParticleSystem> m_particle;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static constexpr float kDriftDistance = 10;

private:
    Platform::Routine ReturnAfterLifetime(float seconds);
};

}  // namespace VexaFramework
