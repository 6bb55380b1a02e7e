#pragma once
#include <cstddef>
#include <functional>

namespace Platform {

/// Runs actions on the main loop: enqueue from any thread, drained at the start of each frame
/// (first frame system of the input phase) in arrival order. Actions queued while draining run
/// in the next frame.
class MainThreadDispatcher {
public:
    static void Enqueue(std::function<void()> action);
    /// Runs what was queued before the call (exceptions logged, never raised).
    static void Drain();
    static std::size_t pendingCount();
    /// Makes sure the current engine drains the queue (main thread; the sdk services call it).
    static void Install();
    /// Drops everything queued (tests).
    static void Clear();
};

}  // namespace Platform
