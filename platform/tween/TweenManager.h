#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace Platform {

/// What a property tween drives: begin reads the start values (and returns the distance to
/// cover, for speed-based tweens); apply sets the value at an eased fraction.
struct TweenTrack {
    std::function<float()> begin;
    std::function<void(float)> apply;
};

/// One tween or sequence and its run state.
struct TweenData {
    uint32_t generation = 0;
    bool killed = false, paused = false, isSequence = false, inSequence = false;
    TweenClock clock = TweenClock::Scaled;
    Ease ease = Ease::OutQuad;
    double delay = 0, duration = 0;  // duration holds the speed until start when speed-based
    int loops = 1, loopsDone = 0;
    bool speedBased = false;

    double delayLeft = 0, elapsed = 0, fed = 0;
    bool started = false, begun = false;

    bool hasTarget = false;
    Ref<Object> target;
    const Object* targetKey = nullptr;
    bool hasOwner = false;
    Ref<Object> owner;
    Ref<Component> ownerComponent;
    uint32_t ownerEpoch = 0;

    TweenTrack track;
    std::function<void()> onStart, onUpdate, onLoop, onComplete;

    struct Item {
        double at = 0;
        uint32_t child = 0;  // slot of an appended tween, when callback is empty
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Item> items;
    double length = 0;
};

/// Runs tweens: game- and real-time ones in OnTweens, physics-step ones in OnAfterFixedStep.
/// One per engine, made on first use.
class TweenManager : public FrameSystem {
public:
    TweenManager();
    ~TweenManager() override;
    /// The current engine's manager, made and registered on first use; null without an engine.
    static TweenManager* Current();

    int Priority() const override { return 1100; }
    void OnTweens() override;
    void OnAfterFixedStep() override;

    TweenHandle Create(TweenTrack track, float duration, Object* target);
    SequenceHandle CreateSequence();
    /// The live tween a handle names, or null.
    TweenData* Resolve(TweenHandle h);
    void Append(TweenHandle sequence, TweenHandle child);

    void Kill(TweenHandle h);
    int KillTarget(const Object* target);
    int SetPausedTarget(const Object* target, bool paused);
    bool IsPlaying(TweenHandle h);
    bool IsTweening(const Object* target) const;
    /// Reserves room; the numbers are a hint.
    void SetCapacity(int tweens, int sequences);
    /// Live independent tweens and sequences.
    int count() const;

private:
    TweenHandle Allocate();
    bool Alive(const TweenData& t) const;
    bool Begin(TweenData& t);
    bool Advance(TweenData& t, double dt);
    bool AdvanceSequence(TweenData& s, double dt);
    bool RunItems(TweenData& s, double now);
    void RestartChildren(TweenData& s);
    bool Fire(TweenData& t, const std::function<void()>& f);
    void MarkKilled(TweenData& t);
    void Pass(bool physics);
    void Recycle();
    void Free(uint32_t index);

    std::vector<std::unique_ptr<TweenData>> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;  // independent tweens and sequences, in creation order
    int passDepth_ = 0;
};

}  // namespace Platform
