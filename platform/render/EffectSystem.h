#pragma once
#include "platform/core/FrameSystem.h"

namespace Platform {

/// Advances animators, then particle systems, once a frame on the game clock: in the tween phase
/// after the tweens, so after Update, timed routines and tweens and before LateUpdate (a
/// LateUpdate sees this frame's poses and particles). One per engine, made when the first
/// animator, particle system or line is enabled.
class EffectSystem : public FrameSystem {
public:
    /// The current engine's system, made and registered on first use; null without an engine.
    static EffectSystem* Ensure();

    int Priority() const override { return 1000; }
    void OnTweens() override;
};

}  // namespace Platform
