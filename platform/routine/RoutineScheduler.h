#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

namespace Platform {

class Engine;
class RoutineScheduler;

/// One started routine: its host, the chain of coroutines (outermost first) and its wait.
struct RoutineTask {
    uint64_t id = 0;
    RoutineScheduler* scheduler = nullptr;
    Ref<Component> owner;
    const Component* ownerKey = nullptr;
    uint32_t epoch = 0;
    Routine::Handle root;                // owned by the task
    std::vector<Routine::Handle> stack;  // root first; inner ones are owned by their awaiters
    WaitKind kind = WaitKind::None;
    double due = 0;
    int64_t frame = 0;
    uint64_t serial = 0;
    std::function<bool()> condition;
    std::exception_ptr childError;
    bool running = false;
    bool ended = false;
};

/// Resumes routines in their phases: per-frame waits in OnRoutines, end-of-frame waits in
/// OnEndOfFrame, fixed-step waits in OnAfterFixedStep. One per engine, made on first use.
class RoutineScheduler : public FrameSystem {
public:
    RoutineScheduler();
    ~RoutineScheduler() override;
    /// The current engine's scheduler, made and registered on first use; null without an engine.
    static RoutineScheduler* Current();

    /// Late in every phase, after the systems whose results routines wait for.
    int Priority() const override { return 1000; }
    void OnAfterFixedStep() override;
    void OnRoutines() override;
    void OnEndOfFrame() override;
    void OnBeforeDestroy() override;

    RoutineHandle Start(Component* owner, Routine routine);
    bool Stop(RoutineHandle h);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle h) const;
    /// Routines not yet ended.
    int count() const;

    /// Called by the waits when a routine suspends on them.
    void Suspend(RoutineTask& task, RoutineWait& wait);

private:
    enum class Phase { Step, Routines, EndOfFrame };
    bool Due(RoutineTask& t, Phase phase);
    void Pass(Phase phase);
    void Drive(RoutineTask& t);
    void End(RoutineTask& t);
    void Compact();
    RoutineTask* FindTask(uint64_t id) const;
    static bool OwnerRuns(const RoutineTask& t);

    Engine* engine_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    uint64_t stepSerial_ = 0, endSerial_ = 0;
    int passDepth_ = 0;
};

}  // namespace Platform
