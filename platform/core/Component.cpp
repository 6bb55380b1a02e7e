/*
 * Turns changes of the enabled flag and of activity into OnEnable and OnDisable calls. UpdateLive
 * compares the wanted state with live_, so repeated requests for the same state do nothing.
 */
#include "platform/core/Component.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace Platform {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::SetEnabled(bool value) {
    if (IsTransform() || enabled_ == value) return;
    enabled_ = value;
    TreeChanged();
    if (gameObject_ && gameObject_->activeInHierarchy() && !Engine::Get().inBatch())
        UpdateLive(value && !IsDestroying());
}

void Component::RunAwake() {
    if (awoken_) return;
    awoken_ = true;
    Guarded("Awake", [&] { Awake(); });
}

void Component::UpdateLive(bool shouldRun) {
    if (shouldRun == live_) return;
    // Set before the callbacks, so a nested call made from OnEnable or OnDisable compares against
    // the new state.
    live_ = shouldRun;
    TreeChanged();
    Behaviour* b = AsBehaviour();
    if (shouldRun) {
        if (b) Engine::Get().RegisterBehaviour(b);
        Guarded("OnEnable", [&] { OnEnable(); });
    } else {
        ++runEpoch_;
        if (b) Engine::Get().UnregisterBehaviour(b);
        Guarded("OnDisable", [&] { OnDisable(); });
    }
}

}  // namespace Platform
