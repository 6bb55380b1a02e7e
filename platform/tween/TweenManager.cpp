/*
 * Keeps tweens in reusable slots and moves the active ones on once per frame or physics step. A
 * pass picks the tweens of its clock, drops those whose target or owner is gone, and hands the
 * rest to Advance or AdvanceSequence, which play delay, start, updates, loops and completion.
 * Appended tweens leave the active list and get their time from their sequence. Killing only sets
 * a flag; Recycle frees the slots once no pass is running, so data in use during callbacks stays
 * in place.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Platform {

namespace {
// Generations run on across engines so a handle from an earlier engine never names a new tween.
uint32_t g_generation = 0;
// Clock sums of float deltas fall a hair short of round durations.
constexpr double kTimeSlack = 1e-6;
// Runs completed in one advance at most, so a zero-length endless loop cannot hang the frame.
constexpr int kMaxRunsPerAdvance = 1000;

}  // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

TweenManager* TweenManager::Current() { return Engine::Exists() ? &Engine::Get().System<TweenManager>() : nullptr; }

// Takes the slot freed last before growing the list. Each TweenData has its own heap block, so it
// keeps its address when slots_ grows and a callback can make tweens during a pass.
TweenHandle TweenManager::Allocate() {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(nullptr);
    }
    slots_[index] = std::make_unique<TweenData>();
    // Generation 0 marks an empty handle, so the counter steps over it on wrapping.
    if (++g_generation == 0) ++g_generation;
    slots_[index]->generation = g_generation;
    active_.push_back(index);
    return TweenHandle{index, g_generation};
}

TweenHandle TweenManager::Create(TweenTrack track, float duration, Object* target) {
    TweenHandle h = Allocate();
    TweenData& t = *slots_[h.index];
    t.track = std::move(track);
    t.duration = std::max(0.0f, duration);
    if (target) {
        // Kept beside the reference so that Alive can tell a target that is gone from one never
        // given.
        t.hasTarget = true;
        t.target.Reset(target);
        t.targetKey = target;
    }
    return h;
}

SequenceHandle TweenManager::CreateSequence() {
    TweenHandle h = Allocate();
    slots_[h.index]->isSequence = true;
    SequenceHandle s;
    s.index = h.index;
    s.generation = h.generation;
    return s;
}

// The slot may have been refilled since the handle was given out, so the generations must match. A
// killed tween counts as gone even before its slot is freed.
TweenData* TweenManager::Resolve(TweenHandle h) {
    if (!h || h.index >= slots_.size()) return nullptr;
    TweenData* t = slots_[h.index].get();
    return t && t->generation == h.generation && !t->killed ? t : nullptr;
}

// Takes only a live, unstarted tween that is in no sequence yet. Set its delay and loops first, as
// its share of the length is fixed here: delay 0.5, duration 1 and 2 loops appended at length 3
// start at 3 and bring the length to 5.5.
void TweenManager::Append(TweenHandle sequence, TweenHandle child) {
    TweenData* s = Resolve(sequence);
    TweenData* c = Resolve(child);
    if (!s || !s->isSequence || !c || c == s || c->inSequence || c->started) return;
    c->inSequence = true;
    std::erase(active_, child.index);
    double runs = c->loops < 0 ? 1 : c->loops;
    s->items.push_back({s->length, child.index, nullptr, false});
    s->length += c->delay + c->duration * runs;
}

bool TweenManager::Alive(const TweenData& t) const {
    if (t.hasTarget && !t.target) return false;
    if (!t.hasOwner) return true;
    // A changed run epoch ends the tween even if the component is active and enabled again by now.
    if (t.ownerComponent) return t.ownerComponent->RunEpoch() == t.ownerEpoch && t.ownerComponent->isActiveAndEnabled();
    return static_cast<bool>(t.owner);
}

// A callback may kill its own tween, so the result tells the caller whether to go on with it.
bool TweenManager::Fire(TweenData& t, const std::function<void()>& f) {
    if (f) Guarded("Tween callback", f);
    return !t.killed;
}

// Runs once per tween: a replay in a looping sequence resets started but not begun, so a duration
// worked out from a speed is not divided again.
bool TweenManager::Begin(TweenData& t) {
    if (t.begun) return true;
    t.begun = true;
    float distance = 0;
    if (t.track.begin && !Guarded("Tween start", [&] { distance = t.track.begin(); })) return false;
    // A speed of 4 over a distance of 10 gives 2.5 seconds; a speed of 0 gives duration 0, which
    // ends the run at once.
    if (t.speedBased) t.duration = t.duration > 0 ? distance / t.duration : 0;
    return true;
}

// One tween moves on by dt; false once it has finished (or was killed on the way).
bool TweenManager::Advance(TweenData& t, double dt) {
    if (!t.started) {
        t.delayLeft -= dt;
        if (t.delayLeft > kTimeSlack) return true;
        // Time beyond the delay goes into the first run: with 0.25 left and a dt of 0.5, 0.25
        // remains to play.
        dt = std::max(0.0, -t.delayLeft);
        t.started = true;
        if (!Begin(t)) return false;
        if (!Fire(t, t.onStart)) return false;
    }
    t.elapsed += dt;
    for (int run = 0; run < kMaxRunsPerAdvance; ++run) {
        bool runEnds = t.duration <= 0 || t.elapsed + kTimeSlack >= t.duration;
        // The last update of a run gets exactly 1, and a zero duration never reaches the division.
        float f = runEnds ? 1.0f : static_cast<float>(t.elapsed / t.duration);
        if (t.track.apply) Guarded("Tween update", [&] { t.track.apply(ApplyEase(t.ease, f)); });
        // Fires once per advance however many runs dt covers, while onLoop fires for each of them.
        if (run == 0 && !Fire(t, t.onUpdate)) return false;
        if (!runEnds) return true;
        if (!Fire(t, t.onLoop)) return false;
        // An endless tween fails the first test, so its loopsDone is never counted up.
        if (t.loops >= 0 && ++t.loopsDone >= t.loops) {
            Fire(t, t.onComplete);
            return false;
        }
        // The rest is carried over: in an endless tween of duration 1, an elapsed time of 2.3 ends
        // two runs and leaves the third at 0.3. The max catches runs that the slack ended a hair
        // early.
        t.elapsed = t.duration > 0 ? std::max(0.0, t.elapsed - t.duration) : 0;
        if (t.duration <= 0) return true;  // one run per advance
    }
    return true;
}

// Plays the items of a sequence up to its local time now; false when the sequence was killed.
bool TweenManager::RunItems(TweenData& s, double now) {
    for (size_t i = 0; i < s.items.size(); ++i) {
        TweenData::Item& item = s.items[i];
        // Items lie in order of start time, so the first one still ahead ends the walk.
        if (item.at > now + kTimeSlack) break;
        if (item.callback) {
            if (!item.fired) {
                // One call per run of the sequence; RestartChildren clears the mark.
                item.fired = true;
                if (!Fire(s, item.callback)) return false;
            }
            continue;
        }
        TweenData& c = *slots_[item.child];
        if (c.killed) continue;
        // Pass skips appended tweens, so their target and owner are checked here. A dropped child
        // leaves its stretch of time empty and the later items keep their places.
        if (!Alive(c)) {
            c.killed = true;
            continue;
        }
        double local = now - item.at;
        // fed is the local time the child has already had: for an item at 2, with now at 2.5 and
        // fed at 0.2, dt is 0.3.
        double dt = local - c.fed;
        // A dt of 0 goes through only until the child has started, so a child placed exactly at
        // now begins but is not updated again without new time.
        if (dt < 0 || (dt == 0 && c.started)) continue;
        c.fed = local;
        // A child that has played out is only marked; its slot stays until the sequence is freed,
        // as the next run may need it again.
        if (!Advance(c, dt)) c.killed = true;
        if (s.killed) return false;
    }
    return true;
}

// Rewinds all items for another run. Children that played out become live again, but those whose
// target or owner is gone stay killed.
void TweenManager::RestartChildren(TweenData& s) {
    for (auto& item : s.items) {
        item.fired = false;
        if (item.callback) continue;
        TweenData& c = *slots_[item.child];
        if (c.killed && !Alive(c)) continue;
        c.killed = false;
        c.started = false;  // start values stay those read on the first run
        c.fed = c.elapsed = 0;
        c.loopsDone = 0;
        c.delayLeft = c.delay;
    }
}

bool TweenManager::AdvanceSequence(TweenData& s, double dt) {
    if (!s.started) {
        s.delayLeft -= dt;
        if (s.delayLeft > kTimeSlack) return true;
        dt = std::max(0.0, -s.delayLeft);
        s.started = true;
        if (!Fire(s, s.onStart)) return false;
    }
    s.elapsed += dt;
    for (int run = 0; run < kMaxRunsPerAdvance; ++run) {
        // Items never see time past the end of a run. With length 2 and elapsed 2.3 they play up
        // to 2, are rewound, and then play up to 0.3 if another run follows.
        if (!RunItems(s, std::min(s.elapsed, s.length))) return false;
        bool runEnds = s.elapsed + kTimeSlack >= s.length;
        if (run == 0 && !Fire(s, s.onUpdate)) return false;
        if (!runEnds) return true;
        if (!Fire(s, s.onLoop)) return false;
        if (s.loops >= 0 && ++s.loopsDone >= s.loops) {
            Fire(s, s.onComplete);
            return false;
        }
        s.elapsed = s.length > 0 ? std::max(0.0, s.elapsed - s.length) : 0;
        RestartChildren(s);
        // Without length no time is used up, so one run per advance keeps an endless loop from
        // spinning.
        if (s.length <= 0) return true;
    }
    return true;
}

void TweenManager::Pass(bool physics) {
    const TimeState& time = Engine::Get().time();
    // Recycle does nothing while the depth is above 0, so a kill from a callback cannot free a
    // tween that this loop still holds.
    ++passDepth_;
    size_t n = active_.size();  // tweens made during the pass start on the next one
    for (size_t i = 0; i < n; ++i) {
        TweenData& t = *slots_[active_[i]];
        if (t.killed || t.inSequence) continue;
        if ((t.clock == TweenClock::Physics) != physics) continue;
        // Comes before the pause and time tests, so a paused tween or one on a stopped clock still
        // ends with its target or owner.
        if (!Alive(t)) {
            MarkKilled(t);  // silently: the target or owner is gone
            continue;
        }
        double dt =
            physics ? time.fixedDeltaTime : (t.clock == TweenClock::Real ? time.unscaledDeltaTime : time.deltaTime);
        if (t.paused || dt <= 0) continue;  // a stopped clock delivers nothing
        bool goesOn = t.isSequence ? AdvanceSequence(t, dt) : Advance(t, dt);
        if (!goesOn) MarkKilled(t);
    }
    --passDepth_;
    Recycle();
}

void TweenManager::OnTweens() { Pass(false); }
void TweenManager::OnAfterFixedStep() { Pass(true); }

// Frees nothing, so it can be called in the middle of a pass. Appended tweens go down with their
// sequence, since only the sequence gives them time.
void TweenManager::MarkKilled(TweenData& t) {
    t.killed = true;
    if (t.isSequence)
        for (auto& item : t.items)
            if (!item.callback) slots_[item.child]->killed = true;
}

// The slot is already empty and listed as free when the data is destroyed on return. Appended
// tweens are not in active_, so they are freed through their sequence.
void TweenManager::Free(uint32_t index) {
    std::unique_ptr<TweenData> gone = std::move(slots_[index]);
    free_.push_back(index);
    if (gone->isSequence)
        for (auto& item : gone->items)
            if (!item.callback) Free(item.child);
}

void TweenManager::Recycle() {
    if (passDepth_ > 0) return;
    std::vector<uint32_t> dead;
    std::erase_if(active_, [&](uint32_t i) {
        if (!slots_[i]->killed) return false;
        dead.push_back(i);
        return true;
    });
    // Callbacks die here, after the lists are whole again.
    for (uint32_t i : dead) Free(i);
}

void TweenManager::Kill(TweenHandle h) {
    if (TweenData* t = Resolve(h)) MarkKilled(*t);
    Recycle();
}

int TweenManager::KillTarget(const Object* target) {
    if (!target) return 0;
    int n = 0;
    // The address alone could match a new object in a dead one's place, so the reference must hold
    // too. Walking slots_ rather than active_ also reaches tweens inside sequences.
    for (auto& t : slots_)
        if (t && !t->killed && t->hasTarget && t->targetKey == target && t->target) {
            MarkKilled(*t);
            ++n;
        }
    Recycle();
    return n;
}

// Tweens in a sequence are skipped, as the sequence sets their pace. The count includes tweens
// that were already in the wanted state.
int TweenManager::SetPausedTarget(const Object* target, bool paused) {
    int n = 0;
    for (auto& t : slots_)
        if (t && !t->killed && !t->inSequence && t->hasTarget && t->targetKey == target && t->target) {
            t->paused = paused;
            ++n;
        }
    return n;
}

// A tween still waiting out its delay counts as playing.
bool TweenManager::IsPlaying(TweenHandle h) {
    TweenData* t = Resolve(h);
    return t && !t->paused && Alive(*t);
}

bool TweenManager::IsTweening(const Object* target) const {
    for (auto& t : slots_)
        if (t && !t->killed && !t->paused && t->hasTarget && t->targetKey == target && Alive(*t)) return true;
    return false;
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    // Tweens and sequences share the same slots, so the two hints are added; negative ones count
    // as 0.
    size_t room = static_cast<size_t>(std::max(0, tweens) + std::max(0, sequences));
    slots_.reserve(room);
    free_.reserve(room);
    active_.reserve(room);
}

// Leaves out killed tweens not yet recycled and those whose target or owner went away since the
// last pass.
int TweenManager::count() const {
    return static_cast<int>(std::count_if(active_.begin(), active_.end(),
                                          [&](uint32_t i) { return !slots_[i]->killed && Alive(*slots_[i]); }));
}

// Handle setters.

namespace {
// Does nothing without an engine or for an empty or stale handle, which lets setters chain on
// whatever a maker returned.
template <class F>
void Edit(const TweenHandle& h, F&& f) {
    if (TweenManager* m = TweenManager::Current())
        if (TweenData* t = m->Resolve(h)) f(*t);
}
}  // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
    Edit(*this, [&](TweenData& t) { t.ease = ease; });
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    Edit(*this, [&](TweenData& t) {
        if (t.started) return;
        t.delay = t.delayLeft = std::max(0.0f, seconds);
    });
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops) {
    // Any negative count becomes -1 and 0 becomes 1, so at least one run is played.
    Edit(*this, [&](TweenData& t) { t.loops = loops < 0 ? -1 : std::max(1, loops); });
    return *this;
}
TweenHandle& TweenHandle::SetClock(TweenClock clock) {
    Edit(*this, [&](TweenData& t) { t.clock = clock; });
    return *this;
}
TweenHandle& TweenHandle::SetSpeedBased(bool on) {
    Edit(*this, [&](TweenData& t) {
        // Begin turns the speed into seconds once, so the flag is fixed from then on.
        if (!t.begun) t.speedBased = on;
    });
    return *this;
}
TweenHandle& TweenHandle::SetTarget(Object* target) {
    Edit(*this, [&](TweenData& t) {
        t.hasTarget = target != nullptr;
        t.target.Reset(target);
        t.targetKey = target;
    });
    return *this;
}
TweenHandle& TweenHandle::BindTo(Object* owner) {
    Edit(*this, [&](TweenData& t) {
        t.hasOwner = owner != nullptr;
        t.owner.Reset(owner);
        Component* c = dynamic_cast<Component*>(owner);
        // A game object is watched through its transform. The epoch is noted now, so only changes
        // after binding count; an owner of another kind is checked for existence alone.
        if (auto* g = dynamic_cast<GameObject*>(owner)) c = g->transform();
        t.ownerComponent.Reset(c);
        t.ownerEpoch = c ? c->RunEpoch() : 0;
    });
    return *this;
}
TweenHandle& TweenHandle::OnStart(std::function<void()> f) {
    Edit(*this, [&](TweenData& t) { t.onStart = std::move(f); });
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> f) {
    Edit(*this, [&](TweenData& t) { t.onUpdate = std::move(f); });
    return *this;
}
TweenHandle& TweenHandle::OnLoop(std::function<void()> f) {
    Edit(*this, [&](TweenData& t) { t.onLoop = std::move(f); });
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> f) {
    Edit(*this, [&](TweenData& t) { t.onComplete = std::move(f); });
    return *this;
}

SequenceHandle& SequenceHandle::Append(TweenHandle tween) {
    if (TweenManager* m = TweenManager::Current()) m->Append(*this, tween);
    return *this;
}
SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    // An interval is no item: it moves the length on, so whatever is appended next starts later,
    // and a trailing one makes the run longer.
    Edit(*this, [&](TweenData& t) {
        if (t.isSequence) t.length += std::max(0.0f, seconds);
    });
    return *this;
}
SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> f) {
    Edit(*this, [&](TweenData& t) {
        // Takes up no time, so callbacks appended in a row share one start time and fire in order
        // of appending.
        if (t.isSequence && f) t.items.push_back({t.length, 0, std::move(f), false});
    });
    return *this;
}

}  // namespace Platform
