/*
 * Tests how coroutines started on a host object are resumed, stopped and freed by the scheduler.
 * Small routines write to counters and traces owned by the test, Routines::Start runs them to
 * their first wait, and Step plays frames that resume them. The expected numbers therefore count
 * one run inside Start plus one for each frame the routine is due. The routines hold references to
 * the test's locals, so those locals must live until the routine has ended or is resumed no more.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/routine/Routines.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

// An empty behaviour: the tests need only something that can own routines and be enabled, disabled
// or destroyed.
struct Host : Behaviour {};

using Trace = std::vector<std::string>;

// Counts once inside Start and once per frame after it, so n frames leave the count at n + 1. It
// never ends by itself; a count that stands still means the routine was stopped.
Routine Ticker(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

// Records the frame on which each wait ends.
Routine Waiter(RoutineWait wait, int repeats, std::vector<int64_t>& frames) {
    for (int i = 0; i < repeats; ++i) {
        // Each round awaits a fresh copy, so a wait that has run out in one round is not reused in
        // the next.
        co_await RoutineWait(wait);
        frames.push_back(Time::frameCount());
    }
}

// Puts the engine's own phases into the same trace as a routine's steps, which makes their order
// comparable.
struct Marker : FrameSystem {
    Trace* trace = nullptr;
    void OnFixedStep(float) override { trace->push_back("physics"); }
    void OnRender() override { trace->push_back("render"); }
    void OnEndOfFrame() override { trace->push_back("endOfFrame system"); }
};

class RoutineTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object = GameObject::Create("host");
        host = object->AddComponent<Host>();
    }
    GameObject* object = nullptr;
    Host* host = nullptr;
};

TEST_F(RoutineTest, BodyRunsSynchronouslyToItsFirstWaitThenOncePerFrame) {
    int ticks = 0;
    RoutineHandle h = Routines::Start(host, Ticker(ticks));
    EXPECT_TRUE(h);
    EXPECT_EQ(ticks, 1);  // ran before Start returned
    Step(1);
    EXPECT_EQ(ticks, 2);
    Step(3);
    EXPECT_EQ(ticks, 5);
    EXPECT_TRUE(Routines::IsRunning(h));
}

TEST_F(RoutineTest, TimedWaitsAreFrameGranular) {
    struct Case {
        const char* name;
        RoutineWait wait;
        int repeats;
        float frameTime;
        std::vector<int64_t> frames;
    };
    // The condition case captures this by reference. It is set again before each start, so the
    // condition counts from its own case's first frame and not from the beginning of the test.
    int64_t start = 0;
    std::vector<Case> cases = {
        // 25 frames of 0.02 s sum to a hair under 0.5 s in floats: still due in frame 25.
        {"half second", WaitForSeconds(0.5f), 1, 0.02f, {25}},
        {"zero seconds wait a frame", WaitForSeconds(0), 2, 0.02f, {1, 2}},
        // Shorter than a frame: one resumption per frame, never several in one.
        {"short waits", WaitForSeconds(0.01f), 3, 0.1f, {1, 2, 3}},
        {"real seconds", WaitForRealSeconds(0.1f), 2, 0.05f, {2, 4}},
        {"condition", WaitUntil([&] { return Time::frameCount() - start >= 3; }), 2, 0.02f, {3, 4}},
    };
    // The waits follow one another: two real waits of 0.1 s at 0.05 s a frame end in frames 2 and
    // 4. The condition first holds in frame 3; the second wait on it, begun in that frame, is
    // looked at again in frame 4.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int64_t> frames;
        start = Time::frameCount();
        Routines::Start(host, Waiter(c.wait, c.repeats, frames));
        // Thirty frames outlast the longest case, which ends in frame 25, so no waiter still
        // refers to this round's vector when it goes.
        Step(30, c.frameTime);
        for (auto& f : frames) f -= start;
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtScaleZeroWhileRealWaitsGoOn) {
    std::vector<int64_t> scaled, real, step;
    // The frames recorded below are absolute. At scale 0 the real wait ends after 0.1 / 0.02 = 5
    // frames. The scaled wait gains nothing from the first 20 and needs 5 more once the scale is
    // 1, ending in frame 25; the first fixed step comes in frame 21.
    Time::SetTimeScale(0);
    Routines::Start(host, Waiter(WaitForSeconds(0.1f), 1, scaled));
    Routines::Start(host, Waiter(WaitForRealSeconds(0.1f), 1, real));
    Routines::Start(host, Waiter(WaitForFixedStep(), 1, step));
    Step(20, 0.02f);
    EXPECT_TRUE(scaled.empty());
    EXPECT_TRUE(step.empty());
    EXPECT_EQ(real, std::vector<int64_t>{5});
    Time::SetTimeScale(1);
    Step(5, 0.02f);
    EXPECT_EQ(scaled, std::vector<int64_t>{25});
    EXPECT_EQ(step, std::vector<int64_t>{21});
}

TEST_F(RoutineTest, RoutinesStopWithTheirHost) {
    struct Case {
        const char* name;
        std::function<void(GameObject*, Host*)> act;
        bool stopsAtOnce;  // destruction waits for the end of the frame
        bool objectStops;  // routines hosted by the scene object stop too
    };
    std::vector<Case> cases = {
        {"disable the behaviour", [](GameObject*, Host* h) { h->SetEnabled(false); }, true, false},
        {"deactivate the object", [](GameObject* g, Host*) { g->SetActive(false); }, true, true},
        {"deactivate the parent", [](GameObject* g, Host*) { g->parent()->SetActive(false); }, true, true},
        {"disable and enable again",
         [](GameObject*, Host* h) {
             // Disabling ends the routine for good; enabling again in the same frame does not
             // bring it back.
             h->SetEnabled(false);
             h->SetEnabled(true);
         },
         true, false},
        {"destroy the behaviour", [](GameObject*, Host* h) { Engine::Get().Destroy(h); }, false, false},
        {"destroy the parent", [](GameObject* g, Host*) { Engine::Get().Destroy(g->parent()); }, false, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = GameObject::Create("parent");
        // One of the cases destroys the parent itself, so the cleanup at the end of the round goes
        // through this reference and not through the raw pointer.
        Ref<GameObject> parentRef(parent);
        auto* child = GameObject::Create("child", parent);
        auto* h = child->AddComponent<Host>();
        int onBehaviour = 0, onObject = 0;
        // Two routines on the same object, one hosted by the behaviour and one by the object, tell
        // apart what stops only the behaviour's and what stops both.
        RoutineHandle a = Routines::Start(h, Ticker(onBehaviour));
        RoutineHandle b = Routines::Start(child, Ticker(onObject));
        Step(1);
        c.act(child, h);
        // Taken after the act. Disabling or deactivating allows no further tick, while a destroyed
        // host still lives through the coming frame and ticks once more: 2 becomes 3.
        int before = onBehaviour;
        Step(3);
        EXPECT_EQ(onBehaviour, before + (c.stopsAtOnce ? 0 : 1));
        EXPECT_FALSE(Routines::IsRunning(a));
        EXPECT_EQ(Routines::IsRunning(b), !c.objectStops);
        // Where only the behaviour was stopped, the object's routine is still ticking into this
        // round's counter. The extra frame carries out the destruction before the counter goes out
        // of scope.
        Engine::Get().Destroy(parentRef.Get());
        Step(1);
    }
}

TEST_F(RoutineTest, StartOnAnInactiveHostLogsAndReturnsAnEmptyHandle) {
    int ticks = 0;
    host->SetEnabled(false);
    RoutineHandle h = Routines::Start(host, Ticker(ticks));
    // The body is not even run to its first wait, so the count stays at 0.
    EXPECT_FALSE(h);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(warnings(), 1u);
    Routines::Stop(h);  // harmless
}

// Takes its handle by reference because the handle exists only after Start has returned. The first
// wait bridges that gap; the body then stops itself while running, and its next wait is never
// resumed.
Routine StopsItself(RoutineHandle& self, int& after) {
    co_await NextFrame();
    Routines::Stop(self);
    co_await NextFrame();
    ++after;
}

TEST_F(RoutineTest, StopByHandleAndStopAllOfAHost) {
    int a = 0, b = 0, other = 0, after = 0;
    auto* second = object->AddComponent<Host>();
    RoutineHandle ha = Routines::Start(host, Ticker(a));
    Routines::Start(host, Ticker(b));
    Routines::Start(second, Ticker(other));
    RoutineHandle self;
    // During this call the routine sees an empty handle; the assignment is done before the first
    // frame resumes it.
    self = Routines::Start(host, StopsItself(self, after));
    Routines::Stop(ha);
    Step(1);
    // The first ticker was stopped before any frame, so it keeps the count from Start; the second
    // has had one frame more.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    Routines::StopAll(host);
    Step(2);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(other, 4);  // another host's routines go on
    EXPECT_EQ(after, 0);
    Routines::Stop(ha);  // stale handle
}

// The wait puts the throw into a later frame, where the scheduler resumes the body, and not into
// the Start call.
Routine Throws(Trace& trace) {
    trace.push_back("before");
    co_await NextFrame();
    throw std::runtime_error("boom");
}

// An exception in the awaited routine comes out of the co_await and can be caught like one from a
// plain call. The next wait stands after the handler because C++ allows no co_await inside a catch
// block.
Routine Outer(Trace& trace) {
    try {
        co_await Throws(trace);
    } catch (const std::exception& e) {
        trace.push_back(std::string("caught ") + e.what());
    }
    co_await NextFrame();
    trace.push_back("outer goes on");
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnded) {
    Trace trace;
    int ticks = 0;
    RoutineHandle h = Routines::Start(host, Throws(trace));
    Routines::Start(host, Ticker(ticks));
    Step(3);
    EXPECT_EQ(errors(), 1u);
    EXPECT_FALSE(Routines::IsRunning(h));
    EXPECT_EQ(ticks, 4);  // the loop and other routines go on
}

Routine Child(Trace& trace, const char* name) {
    trace.push_back(std::string(name) + " starts");
    co_await NextFrame();
    trace.push_back(std::string(name) + " ends");
}

// Awaits two children in turn; the trace shows in which frame control comes back between them.
Routine Parent(Trace& trace) {
    co_await Child(trace, "first");
    trace.push_back("between");
    co_await Child(trace, "second");
    trace.push_back("parent ends");
}

TEST_F(RoutineTest, RoutinesAwaitOtherRoutines) {
    Trace trace;
    Routines::Start(host, Parent(trace));
    EXPECT_EQ(trace, Trace{"first starts"});
    Step(1);
    // One frame ends the first child, resumes the parent and runs the second child to its wait, so
    // handing over between routines costs no extra frame.
    EXPECT_EQ(trace, (Trace{"first starts", "first ends", "between", "second starts"}));
    Step(1);
    EXPECT_EQ(trace.back(), "parent ends");

    Trace failing;
    Routines::Start(host, Outer(failing));
    // The first frame throws and catches, the second ends the wait after the handler, and the
    // third finds nothing left to do.
    Step(3);
    EXPECT_EQ(failing, (Trace{"before", "caught boom", "outer goes on"}));

    // Stopping the outer routine while the inner one waits ends both.
    Trace stopped;
    RoutineHandle h = Routines::Start(host, Parent(stopped));
    Routines::Stop(h);
    Step(3);
    EXPECT_EQ(stopped, Trace{"first starts"});
}

TEST_F(RoutineTest, RoutinesOnAPersistentHostOutliveASceneLoad) {
    auto* keeper = GameObject::Create("GameMgr");
    // Set before the load, this keeps the object, and with it the routine it hosts, when the old
    // scene goes.
    keeper->dontDestroyOnLoad = true;
    int kept = 0, dropped = 0;
    Routines::Start(keeper->AddComponent<Host>(), Ticker(kept));
    Routines::Start(host, Ticker(dropped));
    engine->LoadScene("Next", nullptr);
    Step(3);
    // One tick in Start and three frames.
    EXPECT_EQ(kept, 4);
    EXPECT_EQ(dropped, 2);  // ran in the frame of the load, then went with its scene
}

// Waits for a fixed step and then for two ends of frame, leaving a mark after each.
Routine Phases(Trace& trace) {
    co_await WaitForFixedStep();
    trace.push_back("after step");
    co_await WaitForEndOfFrame();
    trace.push_back("end of frame");
    co_await WaitForEndOfFrame();  // started inside the end-of-frame pass: the next frame's
    trace.push_back("next end of frame");
}

TEST_F(RoutineTest, EndOfFrameWaitsRunAfterRenderAndStepWaitsAfterThePhysicsStep) {
    Trace trace;
    Marker marker;
    marker.trace = &trace;
    // The engine is given the address of a local, so the system is removed again before the test
    // returns.
    engine->AddSystem(&marker);
    Routines::Start(host, Phases(trace));
    // At 0.02 s a frame the trace has one physics step in each of the two frames. The second wait
    // for the end of a frame is begun during the first frame's pass and is met only in the second.
    Step(2, 0.02f);
    Trace expected = {"physics",          "after step", "render", "endOfFrame system",
                      "end of frame",     "physics",    "render", "endOfFrame system",
                      "next end of frame"};
    EXPECT_EQ(trace, expected);
    engine->RemoveSystem(&marker);
}

TEST_F(RoutineTest, TheSchedulerIsPerEngineAndStaleHandlesAreHarmless) {
    int ticks = 0;
    RoutineHandle old = Routines::Start(host, Ticker(ticks));
    // The ticker is still suspended here and goes with its scheduler; its count stays at the 1
    // from Start.
    engine.reset();  // frees the scheduler with the engine
    engine = std::make_unique<Engine>();
    auto* fresh = GameObject::Create("fresh")->AddComponent<Host>();
    int freshTicks = 0;
    RoutineHandle h = Routines::Start(fresh, Ticker(freshTicks));
    // If a new scheduler handed out an old handle again, stopping the stale one below would end
    // the fresh routine.
    EXPECT_NE(h, old);
    EXPECT_FALSE(Routines::IsRunning(old));
    Routines::Stop(old);
    Step(2);
    EXPECT_EQ(freshTicks, 3);
    EXPECT_EQ(ticks, 1);
}

}  // namespace
