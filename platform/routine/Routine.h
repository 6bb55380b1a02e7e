#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace Platform {

struct RoutineTask;

/// A timed routine: a C++20 coroutine that awaits waits (NextFrame, WaitForSeconds, ...) or other
/// routines. Made by calling a function returning Routine; it runs only once handed to
/// Routines::Start (or awaited by a running routine), and is freed when it ends or is stopped.
class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    /// Hands the coroutine over; the caller then owns its frame.
    Handle Release() { return std::exchange(handle_, {}); }

    /// Awaiting a routine runs it inside the awaiting one, synchronously up to its first wait;
    /// the awaiting routine goes on once it ends. What it throws is rethrown in the awaiter.
    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct Routine::Awaiter {
    Routine child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume();
};
inline Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this)}; }

/// What a suspended routine waits for.
enum class WaitKind { None, Frame, ScaledSeconds, RealSeconds, EndOfFrame, FixedStep, Condition, Child };

/// A wait to co_await inside a Routine. Waits are frame-granular: a routine resumes at most once
/// per phase, never in the phase pass it started waiting in.
struct RoutineWait {
    WaitKind kind = WaitKind::Frame;
    double seconds = 0;
    std::function<bool()> condition;  // Condition: resume once it returns true

    explicit RoutineWait(WaitKind k, double s = 0, std::function<bool()> c = nullptr)
        : kind(k), seconds(s), condition(std::move(c)) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Resumes in the routine phase of the next frame.
inline RoutineWait NextFrame() { return RoutineWait(WaitKind::Frame); }
/// Game seconds (scaled; stands still at time scale 0).
inline RoutineWait WaitForSeconds(float seconds) { return RoutineWait(WaitKind::ScaledSeconds, seconds); }
/// Real seconds (unscaled).
inline RoutineWait WaitForRealSeconds(float seconds) { return RoutineWait(WaitKind::RealSeconds, seconds); }
/// After rendering, in the end-of-frame phase.
inline RoutineWait WaitForEndOfFrame() { return RoutineWait(WaitKind::EndOfFrame); }
/// After the next physics step and its callbacks (none run at time scale 0).
inline RoutineWait WaitForFixedStep() { return RoutineWait(WaitKind::FixedStep); }
/// Resumes in the first routine phase (from the next frame on) where the condition holds.
inline RoutineWait WaitUntil(std::function<bool()> condition) {
    return RoutineWait(WaitKind::Condition, 0, std::move(condition));
}
inline RoutineWait WaitWhile(std::function<bool()> condition) {
    return RoutineWait(WaitKind::Condition, 0, [c = std::move(condition)] { return !c(); });
}

}  // namespace Platform
