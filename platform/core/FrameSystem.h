#pragma once

namespace Platform {

/// An engine part that takes a place in the frame (physics, routines, tweens, UI, rendering).
/// Each phase is called in the order written in Engine::Frame; systems of one phase run in
/// ascending priority.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual int Priority() const { return 0; }
    /// Input and UI pointer events.
    virtual void OnInput() {}
    /// One physics step of dt game seconds, after the behaviours' fixed updates.
    virtual void OnFixedStep(float) {}
    /// After a step's callbacks: routines and tweens waiting for the physics step.
    virtual void OnAfterFixedStep() {}
    virtual void OnRoutines() {}
    virtual void OnTweens() {}
    /// After the tweens: animators and particles, so a clip or an emitter sees this frame's tweens.
    virtual void OnEffects() {}
    virtual void OnLayout() {}
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}
    /// Objects are about to be destroyed for good (end of frame).
    virtual void OnBeforeDestroy() {}
};

}  // namespace Platform
