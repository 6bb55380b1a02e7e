/*
 * Checks how an animator plays clips over game time: curve values, events, state changes,
 * transitions, pooling and loading from JSON fields. The tests build clips from inline JSON,
 * advance the engine with Step, then read the pose from the transforms and sprite and the events
 * from a probe on the same object. A plain Step lasts 0.02 s, so 25 steps are half of a one-second
 * clip. Play with a start time takes effect at once, while Play without one leaves the state that
 * is already playing alone. Several expectations depend on which properties a clip leaves
 * unanimated, so adding a curve to a shared clip can break tests that seem unrelated.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/assets/Resources.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/IAnimationEventReceiver.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

/// Records the animation events its object receives.
class EventProbe : public Behaviour, public IAnimationEventReceiver {
public:
    // Records the event before running the callback, so the count is already right if the callback
    // starts another state.
    void OnAnimationEvent(const std::string& function) override {
        heard.push_back(function);
        if (then) then(function);
    }
    // Optional reaction to an event, run from inside the animator's own event call. While it is
    // empty, events are only recorded.
    std::function<void(const std::string&)> then;
    int Count(const std::string& f) const { return static_cast<int>(std::count(heard.begin(), heard.end(), f)); }
    std::vector<std::string> heard;
};

// Parses a clip and reports the parser's message if it is refused. The check does not stop the
// test, so a refused clip is still returned as null.
std::shared_ptr<AnimationClip> Clip(const char* json) {
    std::string error;
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(json), &error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

/// The toast's "Show": slides in over a second, its arm's hand turns, its colour fades, and the
/// end calls "Hide".
const char* kShow = R"({
  "length": 1,
  "curves": [
    {"path": "", "property": "position.x", "keys": [[0, 0], [1, 2]]},
    {"path": "arm/hand", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]},
    {"path": "", "property": "alpha", "keys": [[0, 1], [1, 0]]},
    {"path": "arm", "property": "active", "keys": [[0, true], [0.5, false]]}
  ],
  "events": [{"time": 1, "function": "Hide"}]
})";

// Gives each test an object with an arm and a hand below it, and the states Idle and Show. Idle is
// added first, which makes it the state that starts by itself.
class AnimatorTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = GameObject::Create("Toast");
        // The names and nesting must match the curve paths in kShow: "arm" is a child of the root
        // and "arm/hand" a child of that.
        hand = GameObject::Create("hand", GameObject::Create("arm", root));
        sprite = root->AddComponent<SpriteRenderer>();
        probe = root->AddComponent<EventProbe>();
        animator = root->AddComponent<Animator>();
        // Idle animates position.y alone, so whatever Show did to x, rotation, alpha and the arm
        // stays visible after a switch to Idle.
        animator->AddState(
            "Idle",
            Clip(R"({"length": 1, "loop": true, "curves": [{"property": "position.y", "keys": [[0, 0], [1, 1]]}]})"));
        animator->AddState("Show", Clip(kShow));
    }
    // Looks the arm up by position, which holds as long as it is the root's first child.
    GameObject* arm() const { return root->GetChild(0); }

    GameObject *root = nullptr, *hand = nullptr;
    SpriteRenderer* sprite = nullptr;
    EventProbe* probe = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PlaysAStateOverTheGameClockAndFiresItsEndEventOnce) {
    Step(1);
    EXPECT_EQ(animator->currentState(), "Idle") << "the first state starts by itself";
    animator->Play("Show", 0, 0);
    // Half of the clip gives half of each curve: x runs 0 to 2 and reads 1, the rotation reads 45,
    // alpha 0.5. The active curve does not blend; it switches to false at its 0.5 key.
    Step(25);  // 0.5 s
    EXPECT_NEAR(root->transform()->localPosition().x, 1.0f, 1e-3f);
    EXPECT_NEAR(hand->transform()->localRotationZ(), 45.0f, 0.1f);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3f);
    EXPECT_FALSE(arm()->activeSelf());
    EXPECT_TRUE(probe->heard.empty());
    // Takes the total to 1.5 s, well past the end at 1 s, so a clip that fired its end event again
    // while holding the last pose would be counted here.
    Step(50);
    EXPECT_EQ(probe->Count("Hide"), 1);
    EXPECT_FLOAT_EQ(root->transform()->localPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(hand->transform()->localRotationZ(), 90.0f);
    EXPECT_TRUE(animator->finished());

    Time::SetTimeScale(0);  // a paused game holds clips
    animator->Play("Idle", 0, 0);
    Step(30);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
    Time::SetTimeScale(1);
    Step(25);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f);
    animator->SetEnabled(false);  // a disabled animator holds its pose and time
    Step(10);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f);
    animator->SetEnabled(true);
    // Ten steps add 0.2 s to the held 0.5. The ten steps spent disabled are not caught up, or this
    // would read 0.9.
    Step(10);
    EXPECT_NEAR(animator->normalizedTime(), 0.7f, 1e-3f);
}

// Runs one looping clip with frames shorter than the gap between events and with frames long
// enough to cross an event and the loop point together. No event may be lost or doubled.
TEST_F(AnimatorTest, EventsFireOncePerPassWhateverTheFrameLength) {
    // One event sits at 0, where the loop wraps, and the list is not in time order.
    auto pulse = Clip(
        R"({"length": 0.5, "loop": true, "events": [{"time": 0.25, "function": "Beat"}, {"time": 0, "function": "Top"}]})");
    for (float frame : {0.02f, 0.3f, 1.0f / 3.0f}) {
        SCOPED_TRACE(frame);
        probe->heard.clear();
        // Each frame length gets a state name of its own, so each round plays a newly added state.
        animator->AddState("Pulse" + std::to_string(frame), pulse);
        animator->Play("Pulse" + std::to_string(frame), 0, 0);
        float start = Time::time();
        while (Time::time() - start < 3.0f - 1e-4f) Step(1, frame);
        // The expected counts come from the time really run, because frames need not add up to
        // exactly 3 s. At 3.0 s the beats are (3 - 0.25) / 0.5 = 5.5, cut to 5, plus the first
        // one: 6.
        float elapsed = Time::time() - start;
        // Beats at 0.25 + 0.5 k and tops at 0.5 k (the first at the start) up to the time run.
        int beats = static_cast<int>((elapsed - 0.25f) / 0.5f + 1e-4f) + 1;
        // At 3.0 s this gives 6 + 1 = 7, counting the top at the start and the one at 3.0 itself.
        // The 1e-4 keeps a quotient such as 5.99999 from being cut to 5.
        int tops = static_cast<int>(elapsed / 0.5f + 1e-4f) + 1;
        EXPECT_EQ(probe->Count("Beat"), beats);
        EXPECT_EQ(probe->Count("Top"), tops);
    }
}

// The pose is checked before any Step, so Play itself must apply it. The later steps show that
// starting at the end does not count as passing the event there.
TEST_F(AnimatorTest, NormalizedTimeOneJumpsToTheEndPoseAtOnceWithoutItsEvents) {
    animator->Play("Show", 0, 1);
    EXPECT_FLOAT_EQ(root->transform()->localPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(hand->transform()->localRotationZ(), 90.0f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
    Step(10);
    EXPECT_FLOAT_EQ(root->transform()->localPosition().x, 2.0f);
    EXPECT_TRUE(probe->heard.empty());
}

// Separates the two forms of Play: without a start time it is ignored for the current state, even
// a finished one; with a start time of 0 it rewinds and the end event can fire again.
TEST_F(AnimatorTest, ReplayingThePlayingStateWithoutAStartTimeKeepsItGoing) {
    animator->Play("Show", 0, 0);
    Step(25);
    animator->Play("Show");
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f);
    Step(50);
    EXPECT_EQ(probe->Count("Hide"), 1);
    animator->Play("Show");  // finished but still the playing state: nothing restarts
    Step(5);
    EXPECT_EQ(probe->Count("Hide"), 1);
    animator->Play("Show", 0, 0);  // an explicit start restarts it
    EXPECT_FLOAT_EQ(root->transform()->localPosition().x, 0.0f);
    Step(55);
    EXPECT_EQ(probe->Count("Hide"), 2);
}

TEST_F(AnimatorTest, AnEventThatStartsAnotherStateEndsThePassThere) {
    probe->then = [this](const std::string& f) {
        if (f == "Hide") animator->Play("Idle", 0, 0);
    };
    animator->Play("Show", 0, 0);
    // Frames end at 0.3, 0.6, 0.9 and 1.2 s, so the event at 1 s leaves 0.2 s of the frame over.
    // That rest is dropped: Idle stands at 0, not at 0.2.
    Step(4, 0.3f);  // the end event falls inside the fourth frame
    EXPECT_EQ(probe->Count("Hide"), 1);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_NEAR(animator->normalizedTime(), 0.0f, 1e-4f) << "the new state starts where the event left it";
    EXPECT_FLOAT_EQ(root->transform()->localPosition().x, 2.0f) << "Idle leaves the slide where Show ended";
}

// Covers both ways out of a state: a condition on a trigger, and an exit time without conditions.
TEST_F(AnimatorTest, TriggerTakesATransitionOnceAndExitTimeReturns) {
    animator->AddState("Attack",
                       Clip(R"({"length": 0.5, "curves": [{"property": "scale.x", "keys": [[0, 1], [0.5, 3]]}]})"));
    animator->AddParameter("Attack", AnimatorParameterType::Trigger);
    // Needs the trigger and ignores the exit time, so Idle can be left at any point of its loop.
    animator->transitions.push_back({"Idle", "Attack", {{"Attack", AnimatorConditionMode::If, 0}}, false, 1});
    // Has no conditions, so only the exit time holds it back: 1 is the clip's full length, here
    // 0.5 s.
    animator->transitions.push_back({"Attack", "Idle", {}, true, 1});
    Step(5);
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->SetTrigger("Attack");
    Step(1);
    EXPECT_EQ(animator->currentState(), "Attack");
    EXPECT_FALSE(animator->GetBool("Attack")) << "the trigger is used up";
    Step(10);
    EXPECT_EQ(animator->currentState(), "Attack");
    // With the ten steps before, Attack has had about 0.6 s, more than its 0.5 s.
    Step(20);
    EXPECT_EQ(animator->currentState(), "Idle") << "back once Attack ran to its end";
    EXPECT_FLOAT_EQ(root->transform()->localScale().x, 3.0f) << "Idle does not animate the scale";
    // Runs Idle for more than a full loop to show that the used trigger does not start Attack a
    // second time.
    Step(60);
    EXPECT_EQ(animator->currentState(), "Idle");
}

/// A pooled effect: its strike slides it over a second and ends in "Done"; its quiet default
/// state holds it at the start.
class PooledEffectTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        effect = GameObject::Create("Spark");
        probe = effect->AddComponent<EventProbe>();
        animator = effect->AddComponent<Animator>();
        animator->AddState("Quiet", Clip(R"({"length": 1, "curves": [{"property": "position.x", "keys": [[0, 0]]}]})"));
        animator->AddState("Strike", Clip(R"({"length": 1,
            "curves": [{"property": "position.x", "keys": [[0, 0], [1, 2]]}],
            "events": [{"time": 1, "function": "Done"}]})"));
        animator->defaultState = "Strike";
        // The states and the default are set by now, so this off-and-on gives an activation that
        // starts Strike, the same way Reuse does later.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    float x() const { return effect->transform()->localPosition().x; }
    // Stands for returning the effect to a pool and taking it out again, with no frame in between.
    void Reuse() {
        effect->SetActive(false);
        effect->SetActive(true);
    }

    GameObject* effect = nullptr;
    EventProbe* probe = nullptr;
    Animator* animator = nullptr;
};

// Compares deactivating the object, which drops the state and time, with disabling only the
// component, which keeps both.
TEST_F(PooledEffectTest, DeactivationForgetsTheStateSoReuseStartsTheDefaultAnew) {
    Step(25);  // returned half-way
    Reuse();
    EXPECT_EQ(animator->currentState(), "Strike");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
    EXPECT_FLOAT_EQ(x(), 0.0f) << "the start pose at once, not the pose it was returned in";
    // 55 steps are 1.1 s, enough to pass the end. The first run was cut off at 0.5 s and never
    // reached its event, so the count is 1.
    Step(55);
    EXPECT_EQ(probe->Count("Done"), 1);
    Reuse();  // returned after its end
    EXPECT_FALSE(animator->finished());
    EXPECT_FLOAT_EQ(x(), 0.0f);
    Step(55);
    EXPECT_EQ(probe->Count("Done"), 2);

    animator->Play("Strike", 0, 0);
    Step(25);
    animator->SetEnabled(false);  // the component alone keeps its state and time
    animator->SetEnabled(true);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f);
}

TEST_F(PooledEffectTest, APlayInAnEnableStepOfTheActivationWinsOverTheDefault) {
    // The owner puts the animator at the end of a state when it is enabled, before or after
    // the animator's own enabling.
    struct PinAtEnd : Behaviour {
        Animator* animator = nullptr;
        void OnEnable() override { animator->Play("Quiet", 0, 1); }
    };
    // Component order decides which of the two is enabled first, so both orders are tried.
    for (bool before : {true, false}) {
        SCOPED_TRACE(before);
        auto* g = GameObject::Create("Light");
        // Kept inactive while it is put together, so that OnEnable does not run before
        // pin->animator is set.
        g->SetActive(false);
        PinAtEnd* pin = before ? g->AddComponent<PinAtEnd>() : nullptr;
        auto* a = g->AddComponent<Animator>();
        a->AddState("Strike",
                    Clip(R"({"length": 1, "curves": [{"property": "position.y", "keys": [[0, 0], [1, 2]]}]})"));
        a->AddState("Quiet",
                    Clip(R"({"length": 1, "curves": [{"property": "position.y", "keys": [[0, 5], [1, 7]]}]})"));
        if (!pin) pin = g->AddComponent<PinAtEnd>();
        pin->animator = a;
        // The second use follows a deactivation, which has cleared the state, so the pin must win
        // again. Quiet ends at y = 7, while the default Strike would start at y = 0.
        for (int use = 0; use < 2; ++use) {
            g->SetActive(true);
            EXPECT_EQ(a->currentState(), "Quiet");
            EXPECT_FLOAT_EQ(g->transform()->localPosition().y, 7.0f);
            Step(5);
            EXPECT_FLOAT_EQ(a->normalizedTime(), 1.0f);
            g->SetActive(false);
        }
    }
}

TEST_F(PooledEffectTest, AClipThatHidesItsObjectDoesNotHideItAgainAtReactivation) {
    animator->AddState("Vanish",
                       Clip(R"({"length": 1, "curves": [{"property": "active", "keys": [[0, true], [0.5, false]]}]})"));
    animator->defaultState = "Quiet";
    animator->Play("Vanish", 0, 0);
    // 30 steps are 0.6 s, past the key at 0.5 that switches the object off in the middle of
    // playback.
    Step(30);
    ASSERT_FALSE(effect->activeSelf());
    effect->SetActive(true);
    // Long enough to pass 0.5 s again, so a Vanish that had resumed or restarted would hide the
    // object once more.
    Step(30);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(animator->currentState(), "Quiet");
}

// Once a state has finished, the animator stops writing its pose, so game code may move the same
// properties freely.
TEST_F(AnimatorTest, AFinishedStateLeavesItsEndPoseAlone) {
    animator->Play("Show", 0, 1);
    root->transform()->SetLocalPosition({5, 0, 0});  // moved by the game after the clip ended
    hand->transform()->SetLocalRotationZ(10);
    Step(10);
    EXPECT_FLOAT_EQ(root->transform()->localPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(hand->transform()->localRotationZ(), 10.0f);
}

TEST_F(AnimatorTest, TemplateFieldsNameClipsLoadedFromContent) {
    auto* g = GameObject::Create("Heart");
    // Stays inactive until the fields are read, so the first activation finds the states and the
    // default.
    g->SetActive(false);
    auto* r = g->AddComponent<SpriteRenderer>();
    auto* p = g->AddComponent<EventProbe>();
    auto* a = g->AddComponent<Animator>();
    std::string error;
    ASSERT_TRUE(ComponentRegistry::ReadFields(
        *a, {{"states", {{{"name", "Pulse"}, {"clip", "Animations/Samples/Pulse"}}}}, {"defaultState", "Pulse"}},
        &error))
        << error;
    g->SetActive(true);
    // These limits depend on the content clip: changing its beat time, scale or alpha curve means
    // changing them too.
    Step(13);  // 0.26 s
    EXPECT_EQ(p->Count("Beat"), 1);
    EXPECT_GT(g->transform()->localScale().x, 1.15f);
    EXPECT_LT(r->color.a, 0.65f);

    auto* copy = GameObject::Create("Copy")->AddComponent<Animator>();
    a->transitions.push_back({"Pulse", "Pulse", {{"Beats", AnimatorConditionMode::Greater, 2}}, true, 0.5f});
    // The loop field is optional, so an explicit false must survive the copy as false and not turn
    // into "not set".
    a->states[0].loop = false;
    ComponentRegistry::CopyFields(*a, *copy);
    ASSERT_EQ(copy->states.size(), 1u);
    EXPECT_EQ(copy->states[0].clipPath, "Animations/Samples/Pulse");
    EXPECT_EQ(copy->states[0].loop, std::optional<bool>(false));
    ASSERT_EQ(copy->transitions.size(), 1u);
    EXPECT_EQ(copy->transitions[0].conditions[0].mode, AnimatorConditionMode::Greater);
    EXPECT_FLOAT_EQ(copy->transitions[0].exitTime, 0.5f);

    // A refused clip comes back as null, with a message naming the unknown property. The second
    // call leaves out the error pointer, which is allowed, and has a key before time 0.
    std::string why;
    EXPECT_FALSE(AnimationClip::FromJson(
        nlohmann::json::parse(R"({"curves": [{"property": "wobble", "keys": [[0, 1]]}]})"), &why));
    EXPECT_NE(why.find("wobble"), std::string::npos);
    EXPECT_FALSE(
        AnimationClip::FromJson(nlohmann::json::parse(R"({"curves": [{"property": "alpha", "keys": [[-1, 1]]}]})")));
}

}  // namespace
