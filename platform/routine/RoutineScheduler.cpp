/*
 * Resumes timed coroutines from the engine's frame callbacks. Each phase runs a pass over the task
 * list, which ends tasks whose host no longer runs and drives those whose wait is due. Driving
 * resumes the innermost coroutine of a task; a co_await inside it lands in the await_suspend
 * functions at the bottom, which either record a wait or push a child. Ending marks a task first
 * and destroys its frames only when none of them is executing, and the entry leaves the list once
 * no pass is in progress.
 */
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Platform {

namespace {
// Ids run on across engines so that a handle from an earlier engine never names a new routine.
uint64_t g_nextId = 0;
// Time stamps are sums of float deltas; this keeps 25 frames of 0.02 s at least 0.5 s.
constexpr double kTimeSlack = 1e-6;

// Throws the stored exception again inside Guarded, so it is dealt with there and does not reach
// the frame loop.
void LogFailure(std::exception_ptr error) {
    Guarded("Routine ended by an exception", [&] { std::rethrow_exception(error); });
}

// Asked for destruction this frame, directly or through an ancestor.
bool Doomed(const Component& c) {
    if (c.IsDestroying()) return true;
    for (const GameObject* g = c.gameObject(); g; g = g->parent())
        if (g->IsDestroying()) return true;
    return false;
}
}  // namespace

RoutineScheduler::RoutineScheduler() : engine_(&Engine::Get()) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& t : tasks_) End(*t);
}

RoutineScheduler* RoutineScheduler::Current() {
    return Engine::Exists() ? &Engine::Get().System<RoutineScheduler>() : nullptr;
}

// The epoch taken at Start must still match, so a host whose epoch has moved on counts as gone
// even if it is active again now.
bool RoutineScheduler::OwnerRuns(const RoutineTask& t) {
    const Component* c = t.owner.Get();
    return c && c->RunEpoch() == t.epoch && c->isActiveAndEnabled();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine) return {};
    // On refusal the routine parameter still owns the frame and destroys it without the body
    // having run.
    if (!owner || !owner->isActiveAndEnabled()) {
        std::string host = owner && owner->gameObject() ? owner->gameObject()->name : std::string("(none)");
        Log::Warning("Routine not started: host \"" + host + "\" is inactive");
        return {};
    }
    auto task = std::make_unique<RoutineTask>();
    RoutineTask& t = *task;
    t.id = ++g_nextId;
    t.scheduler = this;
    t.owner.Reset(owner);
    // A bare address for StopAll to compare; it is never dereferenced, since the host may be gone.
    t.ownerKey = owner;
    t.epoch = owner->RunEpoch();
    t.root = routine.Release();
    // Must be set before the first resume, because the await_suspend functions find the task
    // through the promise.
    t.root.promise().task = &t;
    t.stack.push_back(t.root);
    tasks_.push_back(std::move(task));
    RoutineHandle h{t.id};
    // The task is already listed, so the body can stop itself through StopAll. A body that ends
    // without waiting still yields a non-empty handle, for which IsRunning is false.
    Drive(t);
    return h;
}

// Runs the task until it waits, ends or is stopped. With a stack of root and child, a child that
// finishes is popped and the loop resumes root at once, in the same phase, where await_resume
// picks up the child's error.
void RoutineScheduler::Drive(RoutineTask& t) {
    t.running = true;
    while (!t.stack.empty() && !t.ended) {
        Routine::Handle h = t.stack.back();
        t.kind = WaitKind::None;
        t.condition = nullptr;
        h.resume();
        if (!h.done()) break;  // waiting, maybe inside a routine it awaits
        t.stack.pop_back();
        std::exception_ptr error = std::exchange(h.promise().error, nullptr);
        // The root has no awaiter to rethrow in, so its error is logged.
        if (t.stack.empty()) {
            if (error) LogFailure(error);
            break;
        }
        t.childError = error;  // rethrown where the parent awaits
    }
    t.running = false;
    if (t.stack.empty() || t.ended) End(t);
}

// Can be called again on an ended task. Destroying the root frame is enough: each awaiter living
// in a frame owns its child, so nested frames go with it.
void RoutineScheduler::End(RoutineTask& t) {
    t.ended = true;
    if (t.running) return;  // a routine stopping itself: its frame goes once it suspends
    t.condition = nullptr;
    t.stack.clear();
    if (Routine::Handle root = std::exchange(t.root, {})) root.destroy();
}

// Records the moment the wait began, against which Due compares. For example, 0.5 s awaited at
// game time 10 gives a due time of 10.5.
void RoutineScheduler::Suspend(RoutineTask& t, RoutineWait& wait) {
    const TimeState& time = engine_->time();
    t.kind = wait.kind;
    t.frame = time.frameCount;
    t.serial = wait.kind == WaitKind::EndOfFrame ? endSerial_ : stepSerial_;
    t.condition = std::move(wait.condition);
    if (wait.kind == WaitKind::ScaledSeconds) t.due = time.time + wait.seconds;
    if (wait.kind == WaitKind::RealSeconds) t.due = time.unscaledTime + wait.seconds;
}

// Time and condition waits also need a later frame, so WaitForSeconds(0) still skips to the next
// one. With due at 10.5, a clock at 10.4999995 passes thanks to the slack.
bool RoutineScheduler::Due(RoutineTask& t, Phase phase) {
    const TimeState& time = engine_->time();
    bool laterFrame = phase == Phase::Routines && time.frameCount > t.frame;
    switch (t.kind) {
        case WaitKind::Frame:
            return laterFrame;
        case WaitKind::ScaledSeconds:
            return laterFrame && time.time + kTimeSlack >= t.due;
        case WaitKind::RealSeconds:
            return laterFrame && time.unscaledTime + kTimeSlack >= t.due;
        case WaitKind::EndOfFrame:
            return phase == Phase::EndOfFrame && endSerial_ > t.serial;
        case WaitKind::FixedStep:
            return phase == Phase::Step && stepSerial_ > t.serial;
        case WaitKind::Condition: {
            if (!laterFrame) return false;
            bool met = false;
            // A condition that throws ends the routine, as nothing could tell when to resume it.
            if (!Guarded("Routine condition", [&] { met = !t.condition || t.condition(); })) End(t);
            return met;
        }
        default:
            return false;
    }
}

void RoutineScheduler::Pass(Phase phase) {
    ++passDepth_;
    // Routines started during the pass wait from this pass on, so the count is taken once.
    size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        // Access goes by index because a driven routine may start others and make the vector
        // reallocate; the task itself stays put on the heap.
        RoutineTask& t = *tasks_[i];
        if (t.ended || t.running) continue;
        if (!OwnerRuns(t)) {
            End(t);
            continue;
        }
        if (Due(t, phase) && !t.ended) Drive(t);
    }
    --passDepth_;
    Compact();
}

// Erasing shifts indices, so it waits until the outermost pass is over. A task still running is
// kept, since Drive uses it after the resume returns.
void RoutineScheduler::Compact() {
    if (passDepth_ > 0) return;
    std::vector<std::unique_ptr<RoutineTask>> gone;
    for (auto& t : tasks_)
        if (t->ended && !t->running) gone.push_back(std::move(t));
    std::erase(tasks_, nullptr);
    // Frames are already destroyed; tasks are freed after the list is whole again.
}

void RoutineScheduler::OnAfterFixedStep() {
    // Counted before the pass, so waits from earlier are one behind and due, while a routine that
    // waits again during this pass stores the new number and sits until the next step.
    ++stepSerial_;
    Pass(Phase::Step);
}

void RoutineScheduler::OnRoutines() { Pass(Phase::Routines); }

void RoutineScheduler::OnEndOfFrame() {
    ++endSerial_;
    Pass(Phase::EndOfFrame);
}

void RoutineScheduler::OnBeforeDestroy() {
    // Stop routines of hosts about to be freed, so no frame outlives what it may point at.
    for (auto& t : tasks_) {
        const Component* c = t->owner.Get();
        if (!t->ended && !t->running && (!c || Doomed(*c))) End(*t);
    }
    Compact();
}

RoutineTask* RoutineScheduler::FindTask(uint64_t id) const {
    if (id == 0) return nullptr;
    for (auto& t : tasks_)
        if (t->id == id) return t.get();
    return nullptr;
}

bool RoutineScheduler::Stop(RoutineHandle h) {
    RoutineTask* t = FindTask(h.id);
    if (!t || t->ended) return false;
    End(*t);
    return true;
}

void RoutineScheduler::StopAll(const Component* owner) {
    if (!owner) return;
    // The address may be reused by a later component, so the reference must also be alive for a
    // match.
    for (size_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i]->ownerKey == owner && tasks_[i]->owner) End(*tasks_[i]);
}

// Turns false as soon as the host stops running, even before a pass has ended the task.
bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    RoutineTask* t = FindTask(h.id);
    return t && !t->ended && OwnerRuns(*t);
}

int RoutineScheduler::count() const {
    return static_cast<int>(
        std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->ended && OwnerRuns(*t); }));
}

// Waits and nested routines.

void RoutineWait::await_suspend(Routine::Handle h) {
    RoutineTask* task = h.promise().task;
    task->scheduler->Suspend(*task, *this);
}

// Returning false lets the parent go on without suspending, for a child that finished in its first
// run; true leaves it suspended until Drive pops the child.
bool Routine::Awaiter::await_suspend(Handle parent) {
    RoutineTask* task = parent.promise().task;
    Handle h = child.handle_;
    h.promise().task = task;
    task->stack.push_back(h);
    // The child shares the parent's task, so any wait it reaches is recorded there.
    task->kind = WaitKind::None;
    h.resume();
    if (!h.done() || task->ended) return true;  // the child waits, or the whole routine was stopped
    task->stack.pop_back();
    task->childError = std::exchange(h.promise().error, nullptr);
    return false;
}

void Routine::Awaiter::await_resume() {
    // An empty routine was ready at once, so there is no promise to look at.
    if (!child) return;
    RoutineTask* task = child.handle_.promise().task;
    // The error is taken out before it is thrown, so a parent that catches it does not meet it
    // again at its next await.
    if (task && task->childError) std::rethrow_exception(std::exchange(task->childError, nullptr));
}

}  // namespace Platform
