/*
 * Forwards static calls to the current engine's scheduler and turns a missing engine into a
 * harmless result. Game objects are represented by their transform component.
 */
#include "platform/routine/Routines.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/routine/RoutineScheduler.h"

namespace Platform {

RoutineHandle Routines::Start(Component* host, Routine routine) {
    RoutineScheduler* s = RoutineScheduler::Current();
    if (!s) {
        Log::Warning("Routine not started: no engine");
        return {};
    }
    return s->Start(host, std::move(routine));
}

RoutineHandle Routines::Start(GameObject* host, Routine routine) {
    // A null object is passed on as a null component, so the scheduler logs the refusal.
    return Start(host ? host->transform() : static_cast<Component*>(nullptr), std::move(routine));
}

void Routines::Stop(RoutineHandle handle) {
    if (!handle) return;
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->Stop(handle);
}

void Routines::StopAll(const Component* host) {
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->StopAll(host);
}

// Reaches only routines hosted by the transform; those started on the object's other components
// keep running.
void Routines::StopAll(const GameObject* host) {
    if (host) StopAll(host->transform());
}

bool Routines::IsRunning(RoutineHandle handle) {
    RoutineScheduler* s = RoutineScheduler::Current();
    return s && s->IsRunning(handle);
}

}  // namespace Platform
