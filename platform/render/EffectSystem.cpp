#include "platform/render/EffectSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"

namespace Platform {

namespace {
/// Runs step on every live component of the list; a step may enable, disable or destroy others.
template <class T, class F>
void ForEachLive(const std::vector<T*>& live, F&& step) {
    std::vector<Ref<T>> snapshot(live.begin(), live.end());
    for (auto& ref : snapshot)
        if (T* c = ref.Get(); c && c->isActiveAndEnabled()) step(*c);
}
}  // namespace

EffectSystem* EffectSystem::Ensure() { return Engine::Exists() ? &Engine::Get().System<EffectSystem>() : nullptr; }

void EffectSystem::OnEffects() {
    float dt = Time::deltaTime();
    ForEachLive(Animator::All(), [dt](Animator& a) { a.Advance(dt); });
    ForEachLive(ParticleSystem::All(), [dt](ParticleSystem& p) { p.Simulate(dt); });
}

}  // namespace Platform
