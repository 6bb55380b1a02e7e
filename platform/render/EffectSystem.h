#pragma once
#include "platform/core/FrameSystem.h"

namespace Platform {

/// Advances animators, then particle systems, once a frame on the game clock: in the effects
/// phase, after Update, timed routines and tweens and before LateUpdate (a clip wins over a tween
/// on the same property; a LateUpdate sees this frame's poses and particles). One per engine,
/// made when the first animator or particle system is enabled.
class EffectSystem : public FrameSystem {
public:
    /// The current engine's system, made and registered on first use; null without an engine.
    static EffectSystem* Ensure();

    void OnEffects() override;
};

}  // namespace Platform
