/*
 * Spawns pooled particles at random points of a disc, one per interval, until a count is reached
 * or, when looping, until stopped. Play restarts the Emit routine, while Stop and OnDisable cut it
 * short. Since a routine cut short never reaches its own last line, they clear isPlaying
 * themselves.
 */
#include "framework/MySpawnParticle.h"

#include <cmath>

#include "framework/SimplePool.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/routine/Routines.h"

using namespace Platform;

namespace VexaFramework {

void MySpawnParticle::Awake() {
    if (gameObject()->childCount() > 0) trSpawnPoint = gameObject()->GetChild(0)->transform();
    m_particle = gameObject()->GetComponent<ParticleSystem>();
    // A prefab that is already set wins over the path from the template.
    if (!particlePrefab && !particlePrefabPath.empty()) particlePrefab = Resources::Load<Template>(particlePrefabPath);
}

void MySpawnParticle::Play(float delaySpawn) {
    isPlaying = true;
    // Ends a run still in progress, so repeated calls do not emit in parallel.
    Routines::Stop(corouSpawn);
    corouSpawn = Routines::Start(this, Emit(delaySpawn));
}

void MySpawnParticle::Stop() {
    if (!Routines::IsRunning(corouSpawn)) return;
    Routines::Stop(corouSpawn);
    isPlaying = false;
}

void MySpawnParticle::OnDisable() {
    isPlaying = false;
    Routines::StopAll(this);
}

Routine MySpawnParticle::Emit(float delaySpawn) {
    isPlaying = true;
    int count = minEmision >= maxEmision ? minEmision : Random::Range(minEmision, maxEmision);
    // Without a given delay the particles spread over about one second: a count of 4 gives 0.25 s.
    // The inner test avoids dividing by zero.
    float interval = delaySpawn > 0 ? delaySpawn : 1.0f / static_cast<float>(count > 0 ? count : 1);
    float radius = m_particle ? m_particle->radius : 0;
    // isLoop is read on every pass, so clearing it lets the run end once the count is reached.
    for (int i = 0; isLoop || i < count; ++i) {
        if (Transform* point = trSpawnPoint.Get()) {
            float angle = Random::Range(0.0f, kTwoPi);
            // The root offsets the larger area further out: a draw of 0.25 gives half the radius,
            // and that inner disc holds a quarter of the area.
            float r = radius * std::sqrt(Random::Range(0.0f, 1.0f));  // uniform over the disc
            point->SetLocalPosition({r * std::cos(angle), r * std::sin(angle), 0});
            // The local shift comes first, so the world position read here already includes it.
            SimplePool::Spawn(particlePrefab, point->position(), point->rotationZ());
        }
        co_await WaitForSeconds(interval);
    }
    isPlaying = false;
}

void MySpawnParticle::DescribeType(Platform::ComponentTypeBuilder<MySpawnParticle>& t) {
    t.Field("particlePrefab", &MySpawnParticle::particlePrefabPath);
    t.Field("minEmision", &MySpawnParticle::minEmision);
    t.Field("maxEmision", &MySpawnParticle::maxEmision);
    t.Field("isLoop", &MySpawnParticle::isLoop);
}

}  // namespace VexaFramework
