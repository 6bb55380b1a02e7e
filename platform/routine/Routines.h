#pragma once
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"

namespace Platform {

class Component;
class GameObject;

/// Starting and stopping timed routines on the current engine. A routine belongs to its host (a
/// behaviour, any component, or a scene object through its transform) and is stopped for good
/// when the host is disabled, deactivated or destroyed.
///
///   Routine Blink() { co_await WaitForSeconds(0.5f); ... }
///   RoutineHandle h = Routines::Start(this, Blink());
class Routines {
public:
    /// Runs the body at once up to its first wait. An inactive or missing host logs a line and
    /// gets an empty handle.
    static RoutineHandle Start(Component* host, Routine routine);
    static RoutineHandle Start(GameObject* host, Routine routine);
    /// Ends the routine; it runs nothing further. Stale and empty handles are ignored.
    static void Stop(RoutineHandle handle);
    static void StopAll(const Component* host);
    static void StopAll(const GameObject* host);
    static bool IsRunning(RoutineHandle handle);
};

}  // namespace Platform
