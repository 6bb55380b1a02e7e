/*
 * Runs a pooled effect from enabling to disabling. Enabling starts two independent things, a timer
 * that hands the object back to SimplePool and a drift tween, and disabling ends both.
 */
#include "framework/MyParticle.h"

#include "framework/SimplePool.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/routine/Routines.h"
#include "platform/tween/Tweens.h"

using namespace Platform;

namespace VexaFramework {

void MyParticle::Awake() { m_particle = gameObject()->GetComponentInChildren<ParticleSystem>(true); }

void MyParticle::OnEnable() {
    float lifetime = m_particle ? m_particle->startLifetime : 0;
    // Started before the speed check, so an effect that stands still is also returned.
    Routines::Start(this, ReturnAfterLifetime(lifetime));
    float speed = Random::Range(minSpeed, maxSpeed);
    if (speed <= 0) return;
    Vector2 forward = transform()->TransformDirection(Vector2{1, 0});
    Vector3 to = transform()->position() + Vector3{forward.x, forward.y, 0} * kDriftDistance;
    // Speed-based, so the last argument is units per second: at 4 the 10 units take 2.5 s, and a 1
    // s lifetime ends the drift after about 4.
    Tweens::Move(transform(), to, speed).SetSpeedBased();
}

void MyParticle::OnDisable() {
    // The object is reused, so a leftover timer or tween would act on its next run.
    Routines::StopAll(this);
    Tweens::Kill(transform());
}

Routine MyParticle::ReturnAfterLifetime(float seconds) {
    co_await WaitForSeconds(seconds);
    SimplePool::Despawn(gameObject());
}

void MyParticle::DescribeType(Platform::ComponentTypeBuilder<MyParticle>& t) {
    t.Field("minSpeed", &MyParticle::minSpeed);
    t.Field("maxSpeed", &MyParticle::maxSpeed);
}

}  // namespace VexaFramework
