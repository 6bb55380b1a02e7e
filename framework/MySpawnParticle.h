#pragma once
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

namespace Platform {
class ParticleSystem;
class Template;
class Transform;
}  // namespace Platform

namespace VexaFramework {

/// Emits pooled particle templates from a random point of its particle system's disc, a
/// counted number of times or without end. The template field particlePrefab is a resource path.
class MySpawnParticle : public Platform::Behaviour {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<MySpawnParticle>& t);
    std::string particlePrefabPath;
    std::shared_ptr<const Platform::Template> particlePrefab;
    int minEmision = 1;
    int maxEmision = 1;
    bool isLoop = false;
    Platform::Ref<Platform::Transform> trSpawnPoint;
    Platform::Ref<Platform::ParticleSystem> m_particle;
    Platform::RoutineHandle corouSpawn;
    bool isPlaying = false;

    /// delaySpawn above 0 replaces the interval of 1 / count seconds.
    void Play(float delaySpawn);
    void Stop();

    void Awake() override;
    void OnDisable() override;

private:
    Platform::Routine Emit(float delaySpawn);
};

}  // namespace VexaFramework
