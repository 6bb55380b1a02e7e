/*
 * Gives the grenade a single use: Active starts the smoke particles and schedules a delayed stop.
 * The particle system and the duration are looked up once in Awake, and the pending stop is killed
 * on destruction because its callback uses this object.
 */
#include "world/SmokeGrenadeController.h"

#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "world/ExplosionBlast.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void SmokeGrenadeController::DescribeType(ComponentTypeBuilder<SmokeGrenadeController>& t) {
    t.Base<BaseExplosiveObject>();
    t.Field("colorsSmoke", &SmokeGrenadeController::colorsSmoke);
}

void SmokeGrenadeController::Awake() {
    BaseExplosiveObject::Awake();
    timeActive = ExplosionBlast::Para(objectID, 1);
    if (Transform* p = TransformExtension::FindTransformRecursive(transform(), "particleSmoke"))
        particleSmoke = p->gameObject()->GetComponent<ParticleSystem>();
}

void SmokeGrenadeController::OnDestroy() {
    BaseExplosiveObject::OnDestroy();
    KillFuse(stopSmoke_);
}

void SmokeGrenadeController::Active() {
    BaseExplosiveObject::Active();
    if (isUsed) return;
    // Marked before the particle check, so a grenade with no smoke child is used up as well.
    isUsed = true;
    ParticleSystem* smoke = particleSmoke.Get();
    if (!smoke) return;
    // Integer Range leaves out its upper bound, so size() cannot index past the end. With no
    // colours listed, the particle system keeps its own.
    if (!colorsSmoke.empty()) smoke->startColor = colorsSmoke[Random::Range(0, static_cast<int>(colorsSmoke.size()))];
    smoke->Play();
    KillFuse(stopSmoke_);
    stopSmoke_ = Tweens::Delay(timeActive, [this] {
                     if (ParticleSystem* s = particleSmoke.Get()) s->Stop();
                 }).BindTo(this);
}

}  // namespace Tumbleworks
