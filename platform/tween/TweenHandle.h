#pragma once
#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"

namespace Platform {

class Object;

/// The clock a tween runs on: game time (stands still at time scale 0), real time, or the
/// physics step (advanced after each step by the fixed delta).
enum class TweenClock { Scaled, Real, Physics };

/// Names one tween on the current engine. Setters chain and apply before the tween starts
/// (start values are read when its delay ends). Slots carry a generation, so a stale handle of
/// a finished or killed tween does nothing.
class TweenHandle {
public:
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: empty

    explicit operator bool() const { return generation != 0; }
    bool operator==(const TweenHandle&) const = default;

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    /// Number of runs; -1 loops forever. Each run restarts from the start values.
    TweenHandle& SetLoops(int loops);
    TweenHandle& SetClock(TweenClock clock);
    /// The duration given is a speed in units per second; the duration is distance / speed at start.
    TweenHandle& SetSpeedBased(bool on = true);
    /// What kill, pause and resume by target match; the tween ends silently once it is destroyed.
    TweenHandle& SetTarget(Object* target);
    /// Ends silently with the owner: destruction, and for components (or scene objects, through
    /// their transform) also disabling or deactivation.
    TweenHandle& BindTo(Object* owner);
    TweenHandle& OnStart(std::function<void()> f);
    /// Every frame (or step) the tween advances.
    TweenHandle& OnUpdate(std::function<void()> f);
    /// At the end of every run (a delayed call's callback is this).
    TweenHandle& OnLoop(std::function<void()> f);
    TweenHandle& OnComplete(std::function<void()> f);
};

/// A tween that plays appended tweens, intervals and callbacks one after another.
class SequenceHandle : public TweenHandle {
public:
    /// The tween leaves the independent list and plays inside the sequence (endless loops count as one).
    SequenceHandle& Append(TweenHandle tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> f);
};

}  // namespace Platform
