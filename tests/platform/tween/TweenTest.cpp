/*
 * Runs tweens frame by frame with fixed time steps and compares values, callback counts and
 * callback order with figures worked out by hand from frames times step length. Tweens are built
 * through the static calls of Tweens, shaped by chained setters, and then advance as Step runs
 * frames. Callbacks write into locals captured by reference, so an endless tween has to end before
 * those locals go out of scope. The last test needs no engine and checks the easing curves as
 * plain functions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

// An empty component, used as something to bind a tween to that can be disabled or destroyed apart
// from its object.
struct Owner : Behaviour {};

using Trace = std::vector<std::string>;

class TweenTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object = GameObject::Create("mover");
        t = object->transform();
    }
    GameObject* object = nullptr;
    Transform* t = nullptr;
};

// The expected loops are scaled time over the interval: 50 frames of 0.02 s make 1 s, or 10 loops
// of 0.1 s, and scale 0.5 leaves 0.5 s, or 5 loops. The real clock ignores the scale. Updates
// count frames rather than time, so they stay at 50 at half scale, but a clock stopped at scale 0
// gives none at all.
TEST_F(TweenTest, EndlessDelayedCallsRunAsTimersOnTheirClock) {
    struct Case {
        TweenClock clock;
        float scale;
        int loops, updates;
    };
    // 50 frames of 0.02 s real time, a 0.1 s timer looping forever.
    std::vector<Case> cases = {
        {TweenClock::Scaled, 1, 10, 50},   {TweenClock::Real, 1, 10, 50},    {TweenClock::Physics, 1, 10, 50},
        {TweenClock::Scaled, 0.5f, 5, 50}, {TweenClock::Real, 0.5f, 10, 50}, {TweenClock::Physics, 0.5f, 5, 50},
        {TweenClock::Scaled, 0, 0, 0},     {TweenClock::Real, 0, 10, 50},    {TweenClock::Physics, 0, 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.clock)) + " at scale " + std::to_string(c.scale));
        Time::SetTimeScale(c.scale);
        int loops = 0, updates = 0;
        TweenHandle h = Tweens::Delay(
                            0.1f, [&] { ++loops; }, c.clock)
                            .SetLoops(-1)
                            .OnUpdate([&] { ++updates; });
        Step(50, 0.02f);
        EXPECT_EQ(loops, c.loops);
        EXPECT_EQ(updates, c.updates);
        EXPECT_TRUE(Tweens::IsPlaying(h));
        // The timer never ends by itself and its callbacks hold references to this iteration's
        // counters, so it must be killed before the next case.
        Tweens::Kill(h);
        EXPECT_FALSE(Tweens::IsPlaying(h));
    }
}

TEST_F(TweenTest, AOneShotDelayedCallFiresOnceOnTheFrameItIsDue) {
    // Stores the frame number of each call, so a wrong frame and a repeated call both fail the one
    // comparison: 0.5 s at 0.02 s a frame is frame 25, and 15 more frames run after it.
    std::vector<int64_t> fired;
    bool completed = false;
    int64_t start = Time::frameCount();
    Tweens::Delay(0.5f, [&] { fired.push_back(Time::frameCount() - start); }).OnComplete([&] { completed = true; });
    Step(40, 0.02f);
    EXPECT_EQ(fired, std::vector<int64_t>{25});
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, PropertyTweensReachTheirValues) {
    float value = 0;
    int count = 0;
    Vector2 anchored{5, 7};
    Color colour{1, 0, 0, 1};
    struct Case {
        const char* name;
        std::function<TweenHandle()> make;
        std::function<float()> read;
        float half, end;
    };
    // Each case pairs a tween with a reader for the value it drives, and the values expected after
    // half the duration and at the end. The integer case shows rounding to nearest: halfway from 0
    // to 9 is 4.5, read as 5. The anchored and fade cases pass no target and work through a getter
    // and a setter alone, from 5 down to 1 and from 1 down to 0.
    std::vector<Case> cases = {
        {"move",
         [&] {
             return Tweens::Move(t, {4, 0, 0}, 1);
         },
         [&] { return t->position().x; }, 2, 4},
        {"local rotation passes full turns", [&] { return Tweens::RotateLocal(t, 720, 1); },
         [&] { return t->localRotationZ(); }, 360, 720},
        {"scale x", [&] { return Tweens::ScaleX(t, 3, 1); }, [&] { return t->localScale().x; }, 2, 3},
        {"float value", [&] { return Tweens::Float(10, 20, 1, [&](float v) { value = v; }); }, [&] { return value; },
         15, 20},
        {"int value", [&] { return Tweens::Int(0, 9, 1, [&](int v) { count = v; }); },
         [&] { return static_cast<float>(count); }, 5, 9},
        {"anchored x",
         [&] {
             return Tweens::AnchoredX(
                 nullptr, [&] { return anchored; }, [&](Vector2 v) { anchored = v; }, 1, 1);
         },
         [&] { return anchored.x; }, 3, 1},
        {"fade",
         [&] {
             return Tweens::Fade(
                 nullptr, [&] { return colour; }, [&](Color c) { colour = c; }, 0, 1);
         },
         [&] { return colour.a; }, 0.5f, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With a linear ease, 25 frames of 0.02 s bring a one-second tween exactly halfway. The 30
        // frames after that run 0.1 s past the end, so the value must also stay put once reached.
        c.make().SetEase(Ease::Linear);
        Step(25, 0.02f);
        EXPECT_NEAR(c.read(), c.half, 1e-3);
        Step(30, 0.02f);
        EXPECT_NEAR(c.read(), c.end, 1e-4);
    }
    // The anchored and fade tweens each drive one component; the others must keep their starting
    // values.
    EXPECT_EQ(anchored.y, 7);
    EXPECT_EQ(colour.r, 1);
}

TEST_F(TweenTest, StartDelayAndSpeedBasedMoves) {
    t->SetPosition({1, 0, 0});
    bool done = false;
    // 3 units at 6 units per second: 0.5 s, after a 0.2 s delay; the start is read when it starts.
    Tweens::Move(t, {4, 0, 0}, 6).SetSpeedBased().SetDelay(0.2f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    Step(5, 0.02f);
    t->SetPosition({1, 0, 0});
    Step(5, 0.02f);
    EXPECT_NEAR(t->position().x, 1, 1e-4);
    // After 25 frames 0.5 s have passed, 0.2 s of it delay, so the move has run 0.3 s at 6 units
    // per second: 1 + 1.8 = 2.8. It ends at 0.7 s, within the next 15 frames.
    Step(15, 0.02f);
    EXPECT_NEAR(t->position().x, 2.8f, 1e-3);
    EXPECT_FALSE(done);
    Step(15, 0.02f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(t->position().x, 4, 1e-4);
}

TEST_F(TweenTest, KillByTargetEndsWithoutCompletingAndPauseHolds) {
    int completes = 0;
    Tweens::Move(t, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    auto* other = GameObject::Create("other")->transform();
    Tweens::Move(other, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Step(25, 0.02f);
    // Pause and Kill by target return how many tweens they touched; a count of 1 shows that the
    // other object's tween was left alone.
    EXPECT_EQ(Tweens::Pause(other), 1);
    EXPECT_EQ(Tweens::Kill(t), 1);
    float stopped = t->position().x;
    EXPECT_NEAR(stopped, 5, 1e-3);
    EXPECT_FALSE(Tweens::IsTweening(t));
    Step(50, 0.02f);
    EXPECT_EQ(t->position().x, stopped);
    EXPECT_NEAR(other->position().x, 5, 1e-3);
    EXPECT_EQ(completes, 0);
    // Half of the one-second move remains, so 30 frames (0.6 s) finish it. Its completion is the
    // only one counted, since the killed tween reports none.
    Tweens::Resume(other);
    Step(30, 0.02f);
    EXPECT_NEAR(other->position().x, 10, 1e-4);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ATweenWhoseTargetOrOwnerGoesEndsSilently) {
    struct Case {
        const char* name;
        std::function<void(GameObject*, Owner*)> act;
    };
    std::vector<Case> cases = {
        {"target destroyed", [](GameObject* g, Owner*) { Engine::Get().Destroy(g); }},
        {"owner destroyed", [](GameObject*, Owner* o) { Engine::Get().Destroy(o); }},
        {"owner disabled", [](GameObject*, Owner* o) { o->SetEnabled(false); }},
        {"owner deactivated", [](GameObject*, Owner* o) { o->gameObject()->SetActive(false); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* target = GameObject::Create("target");
        auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
        // These references test false once their object is destroyed, which lets the cleanup below
        // destroy just what the case left alive.
        Ref<GameObject> targetRef(target), ownerRef(owner->gameObject());
        int moveCalls = 0, timerCalls = 0;
        Tweens::Move(target->transform(), {3, 0, 0}, 1).OnUpdate([&] { ++moveCalls; }).OnComplete([&] { ++moveCalls; });
        Tweens::Delay(0.5f, [&] { ++timerCalls; }).SetLoops(-1).BindTo(owner).OnUpdate([&] { ++timerCalls; });
        Step(2);
        c.act(target, owner);
        Step(1);  // destruction lands at the end of this frame
        int moveBefore = moveCalls, timerBefore = timerCalls;
        Step(100);
        bool targetGone = std::string(c.name) == "target destroyed";
        // Each case ends one tween and must leave the other running: the move stops only when its
        // target goes, the timer only when its owner goes or turns off.
        EXPECT_EQ(moveCalls == moveBefore, targetGone);
        EXPECT_EQ(timerCalls == timerBefore, !targetGone);
        // A default handle names no tween, and killing it has to be harmless.
        Tweens::Kill(TweenHandle{});
        // Destroying the survivors also ends the tweens tied to them before the counters they
        // refer to go out of scope.
        if (targetRef) Engine::Get().Destroy(targetRef.Get());
        if (ownerRef) Engine::Get().Destroy(ownerRef.Get());
        Step(1);
    }
}

TEST_F(TweenTest, PathTweensMoveAtConstantSpeedAndEndOnTheLastWaypoint) {
    // Uneven spans: a tween by curve parameter would race along the long one.
    std::vector<Vector2> points = {{1, 0}, {1, 4}, {6, 4}};
    bool done = false;
    Tweens::Path(t, points, 1, PathLook{true, Vector2::Right()}).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    // Records the straight distance covered in each frame; at constant speed all 50 stay within 5%
    // of their mean, even around the corners.
    std::vector<float> steps;
    Vector2 last = t->position();
    for (int i = 0; i < 50; ++i) {
        Step(1, 0.02f);
        Vector2 p = t->position();
        steps.push_back(Vector2::Distance(last, p));
        last = p;
    }
    EXPECT_TRUE(done);
    EXPECT_NEAR(last.x, 6, 1e-4);
    EXPECT_NEAR(last.y, 4, 1e-4);
    float mean = 0;
    for (float s : steps) mean += s / steps.size();
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], mean, mean * 0.05f) << "frame " << i;
    // The remainder folds whole turns away, so an angle near 360 counts as near 0.
    EXPECT_NEAR(std::remainder(t->rotationZ(), 360.0f), 0, 5);  // facing along the last span (+x)

    // By speed: the duration is the length over the speed.
    t->SetPosition({0, 0, 0});
    int frames = 0;
    bool byspeed = false;
    Tweens::Path(t, {{0, 3}}, 5).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] { byspeed = true; });
    // The frame limit makes a path that never completes fail the check below instead of looping
    // forever.
    while (!byspeed && frames < 100) {
        Step(1, 0.02f);
        ++frames;
    }
    EXPECT_EQ(frames, 30);  // 3 units at 5 per second
}

TEST_F(TweenTest, ASequencePlaysItsPartsAndCallbacksInOrder) {
    Trace trace;
    // Makes a callback that appends the given name to the trace.
    auto note = [&](const char* s) { return [&trace, s] { trace.push_back(s); }; };
    SequenceHandle s = Tweens::Sequence();
    s.AppendCallback(note("A"))
        .Append(Tweens::Move(t, {2, 0, 0}, 0.1f).OnComplete(note("moved")))
        .AppendCallback(note("B"))
        .AppendInterval(0.1f)
        .AppendCallback(note("C"));
    s.SetLoops(2).OnLoop(note("loop")).OnComplete(note("done"));
    Step(1, 0.02f);
    EXPECT_EQ(trace, Trace{"A"});
    // One run lasts 0.2 s: A at 0, the move and B at 0.1, C at 0.2. Seven frames reach 0.14 s,
    // between B and C.
    Step(6, 0.02f);
    EXPECT_EQ(trace, (Trace{"A", "moved", "B"}));
    EXPECT_NEAR(t->position().x, 2, 1e-4);
    // Twelve frames reach 0.24 s, so the first run has closed and the second is 0.04 s in, with
    // its A already called.
    Step(5, 0.02f);
    EXPECT_EQ(trace, (Trace{"A", "moved", "B", "C", "loop", "A"}));
    EXPECT_LT(t->position().x, 2);  // the second run starts over from the first start value
    Step(20, 0.02f);
    Trace expected = {"A", "moved", "B", "C", "loop", "A", "moved", "B", "C", "loop", "done"};
    EXPECT_EQ(trace, expected);
    EXPECT_FALSE(Tweens::IsPlaying(s));
}

TEST_F(TweenTest, StaleHandlesAreHarmless) {
    int fired = 0;
    TweenHandle old = Tweens::Delay(0.1f, [&] { ++fired; });
    Tweens::Kill(old);
    Step(1);  // the slot is free again
    TweenHandle fresh = Tweens::Delay(0.1f, [&] { ++fired; });
    // The new tween reuses the slot, so the index alone cannot tell the two handles apart, and
    // calls through the old one must still miss the new tween.
    EXPECT_EQ(fresh.index, old.index);
    Tweens::Kill(old);
    old.SetDelay(5).OnComplete([] { FAIL(); });
    Step(10);
    EXPECT_EQ(fired, 1);
    Tweens::SetCapacity(900, 500);
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweensMidPass) {
    int made = 0, selfKilled = 0;
    // Declared before the tween is made because the callback captures it by reference and reads
    // the handle only when it runs, after the assignment.
    TweenHandle self;
    self = Tweens::Delay(0.02f, [&] {
               ++selfKilled;
               Tweens::Kill(self);
           }).SetLoops(-1);
    Tweens::Move(t, {1, 0, 0}, 1).OnUpdate([&] {
        Tweens::Kill(t);  // kills the tween running this very callback
        for (int i = 0; i < 64; ++i) Tweens::Delay(0.02f, [&] { ++made; });
    });
    Step(3);
    EXPECT_EQ(selfKilled, 1);
    // A second update of the killed tween would have made another 64.
    EXPECT_EQ(made, 64);  // made during the pass, run from the next one
}

TEST(EaseTest, CurvesMeetTheirEndsAndShape) {
    struct Case {
        Ease ease;
        float mid;
    };
    // Midpoints follow from the formulas: InQuad gives 0.5 squared, 0.25, and OutQuad mirrors it
    // to 0.75. OutBack passes 1 before settling, so eased values are not confined to 0 to 1.
    std::vector<Case> cases = {{Ease::Linear, 0.5f},    {Ease::InSine, 0.29289f}, {Ease::OutSine, 0.70711f},
                               {Ease::InOutSine, 0.5f}, {Ease::InQuad, 0.25f},    {Ease::OutQuad, 0.75f},
                               {Ease::OutBack, 1.0877f}};
    for (auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(ApplyEase(c.ease, 0), 0, 1e-5);
        EXPECT_NEAR(ApplyEase(c.ease, 1), 1, 1e-5);
        EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.mid, 1e-4);
    }
}

}  // namespace
