/*
 * Hands actions from any thread to the main loop through one queue under a mutex: Enqueue adds to
 * it, and Drain takes the whole batch and runs it in order.
 */
#include "platform/sdk/MainThreadDispatcher.h"

#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/Sdk.h"

namespace Platform {

namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
// The library loads on the main thread.
const std::thread::id g_mainThread = std::this_thread::get_id();
}  // namespace

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (!action) return;
    {
        std::lock_guard lock(g_mutex);
        g_queue.push_back(std::move(action));
    }
    // Called after the lock is released, and only on the main thread because it reaches the
    // engine; an action from another thread just waits for a drain.
    if (std::this_thread::get_id() == g_mainThread) Install();
}

void MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> now;
    {
        std::lock_guard lock(g_mutex);
        // Swapping lets the actions run unlocked, so one may call Enqueue without a deadlock. With
        // A and B queued, a C that A adds waits for the next drain.
        now.swap(g_queue);
    }
    for (auto& a : now) Guarded("main-thread action", a);
}

std::size_t MainThreadDispatcher::pendingCount() {
    std::lock_guard lock(g_mutex);
    return g_queue.size();
}

void MainThreadDispatcher::Install() {
    if (Engine::Exists()) Sdk::EnsureRunning();
}

void MainThreadDispatcher::Clear() {
    std::lock_guard lock(g_mutex);
    g_queue.clear();
}

}  // namespace Platform
