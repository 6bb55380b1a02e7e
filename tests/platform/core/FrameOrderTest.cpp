/*
 * Pins down the order in which the engine runs a frame and the life cycle of objects, systems and
 * scenes. Recorder components and a PhaseSystem append a word to one shared trace as they are
 * called, and tests compare that trace with the expected sequence. Other tests count calls or read
 * the clocks instead, stepping by a fixed 0.02 s so that the numbers can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

std::vector<std::string>* g_trace = nullptr;
void Trace(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

struct Recorder : Behaviour {
    std::string id = "r";
    void Awake() override { Trace(id + ".Awake"); }
    void OnEnable() override { Trace(id + ".OnEnable"); }
    void Start() override { Trace(id + ".Start"); }
    void FixedUpdate() override { Trace(id + ".Fixed"); }
    void Update() override { Trace(id + ".Update"); }
    void LateUpdate() override { Trace(id + ".Late"); }
    void OnDisable() override { Trace(id + ".OnDisable"); }
    void OnDestroy() override { Trace(id + ".OnDestroy"); }
};

struct PhaseSystem : FrameSystem {
    void OnInput() override { Trace("input"); }
    void OnFixedStep(float) override { Trace("physics"); }
    void OnAfterFixedStep() override { Trace("afterStep"); }
    void OnRoutines() override { Trace("routines"); }
    void OnTweens() override { Trace("tweens"); }
    void OnEffects() override { Trace("effects"); }
    void OnLayout() override { Trace("layout"); }
    void OnRender() override { Trace("render"); }
    void OnEndOfFrame() override { Trace("endOfFrame"); }
};

class FrameOrderTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_trace = &trace;
    }
    void TearDown() override {
        // The base is torn down while g_trace is still set; callbacks fired during that write into
        // trace, which lives as long as the fixture.
        EngineFixture::TearDown();
        g_trace = nullptr;
    }
    std::vector<std::string> trace;
};

TEST_F(FrameOrderTest, OneFrameRunsEveryPhaseInOrder) {
    PhaseSystem sys;
    engine->AddSystem(&sys);
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    // Drops what adding the component recorded, so that the list holds the frame alone.
    trace.clear();
    // A frame as long as one fixed step gives exactly one step, so "r.Fixed" and "physics" appear
    // once each.
    Step(1, 0.02f);
    // Animators and particles run in the effects phase: after the tweens, before LateUpdate.
    std::vector<std::string> expected = {"input",    "r.Start",  "r.Fixed",   "physics", "afterStep",
                                         "r.Update", "routines", "tweens",    "effects", "r.Late",
                                         "layout",   "render",   "endOfFrame"};
    EXPECT_EQ(trace, expected);
    // The system lives on this test's stack and is gone before TearDown, so the engine must let go
    // of it here.
    engine->RemoveSystem(&sys);
}

TEST_F(FrameOrderTest, TreeExistsBeforeCallbacksAndCreationPrecedesChildEnable) {
    // Inside the batch no callback runs, which leaves time to build the tree and set the ids that
    // Awake will record.
    engine->BeginBatch();
    auto* root = GameObject::Create("root");
    root->AddComponent<Recorder>()->id = "root";
    auto* child = GameObject::Create("child", root);
    child->AddComponent<Recorder>()->id = "child";
    auto* off = GameObject::Create("off", root);
    off->SetActive(false);
    off->AddComponent<Recorder>()->id = "off";
    engine->EndBatch();
    EXPECT_TRUE(trace.empty());
    // Nothing has been enabled yet, so switching off records no OnDisable. Switching on then
    // finishes each object, Awake and OnEnable, before going on to its child, and passes over the
    // inactive one.
    root->SetActive(false);
    root->SetActive(true);
    std::vector<std::string> expected = {"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"};
    EXPECT_EQ(trace, expected);
    trace.clear();
    off->SetActive(true);  // created at first activation
    EXPECT_EQ(trace, (std::vector<std::string>{"off.Awake", "off.OnEnable"}));
}

TEST_F(FrameOrderTest, DestructionIsDeferredAndRefsEmptyAfterwards) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    auto* child = GameObject::Create("c", go);
    Ref<GameObject> ref(go), childRef(child);
    Ref<Recorder> rr(r);
    Step();
    trace.clear();
    engine->Destroy(go);
    engine->Destroy(go);  // idempotent
    // Destroy only marks the object. It stays valid until the next Step, so go may still be used
    // here; afterwards the references to it, its child and its component are all empty.
    EXPECT_TRUE(ref);
    EXPECT_TRUE(go->IsDestroying());
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(rr);
    // The doomed object still updated in its last frame, then went away once.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "r.Update"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "r.OnDestroy"), 1);
}

TEST_F(FrameOrderTest, FixedStepFollowsTimeScale) {
    struct Counter : Behaviour {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = GameObject::Create("a")->AddComponent<Counter>();
    Step(50, 0.02f);  // one second
    EXPECT_NEAR(c->fixed, 50, 1);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4);

    // The fixed step shrinks with the scale, 0.02 * 0.2 = 0.004 s. One real second is 0.2 s of
    // game time, which again holds 50 steps and takes the clock from 1.0 to 1.2.
    Time::SetTimeScale(0.2f);  // slow motion: same step count, shorter steps
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.004f);
    c->fixed = 0;
    Step(50, 0.02f);
    EXPECT_NEAR(c->fixed, 50, 1);
    EXPECT_NEAR(Time::time(), 1.2f, 1e-3);

    Time::SetTimeScale(0);  // pause: no steps, game clock stands, real clock goes on
    // At scale zero the fixed step keeps its unscaled length instead of becoming 0.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    c->fixed = 0;
    float before = Time::time(), realBefore = Time::unscaledTime();
    Step(10, 0.02f);
    EXPECT_EQ(c->fixed, 0);
    EXPECT_FLOAT_EQ(Time::time(), before);
    EXPECT_NEAR(Time::unscaledTime() - realBefore, 0.2f, 1e-4);
}

TEST_F(FrameOrderTest, ThrowingCallbackIsLoggedAndLoopGoesOn) {
    struct Thrower : Behaviour {
        int n = 0;
        void Update() override {
            ++n;
            throw std::runtime_error("boom");
        }
    };
    auto* t = GameObject::Create("a")->AddComponent<Thrower>();
    Step(3);
    // The component is not switched off after throwing: three frames give three calls and three
    // logged errors.
    EXPECT_EQ(t->n, 3);
    EXPECT_EQ(errors(), 3u);
}

TEST_F(FrameOrderTest, DelayedActionsRunOnWallClock) {
    int ran = 0;
    engine->PostDelayed(0.1, [&] { ++ran; });
    // With the game clock stopped, only real time can make the action due: 4 steps reach 0.08 s, 2
    // more reach 0.12 s and pass the 0.1 s delay.
    Time::SetTimeScale(0);
    Step(4, 0.02f);
    EXPECT_EQ(ran, 0);
    Step(2, 0.02f);
    EXPECT_EQ(ran, 1);
}

TEST_F(FrameOrderTest, SceneLoadKeepsPersistentObjects) {
    auto* keep = GameObject::Create("GameMgr");
    keep->dontDestroyOnLoad = true;
    Ref<GameObject> gone(GameObject::Create("loading"));
    bool built = false;
    // The builder captures built by reference, so that variable has to outlive the Step that
    // follows.
    engine->LoadScene("Home", [&](Scene&) {
        GameObject::Create("homeObject");
        built = true;
    });
    Step();
    EXPECT_TRUE(built);
    EXPECT_FALSE(gone);
    EXPECT_EQ(engine->activeScene().name(), "Home");
    EXPECT_EQ(engine->Find("GameMgr"), keep);
    EXPECT_NE(engine->Find("homeObject"), nullptr);
}

}  // namespace

namespace {

struct OwnedProbe : Platform::FrameSystem {
    // Counts live instances, which shows that the engine frees the system without keeping a
    // pointer into it.
    static int alive;
    int frames = 0;
    OwnedProbe() { ++alive; }
    ~OwnedProbe() override { --alive; }
    void OnRoutines() override { ++frames; }
};
int OwnedProbe::alive = 0;

class OwnedSystemTest : public Testing::EngineFixture {};

TEST_F(OwnedSystemTest, MadeOncePerEngineAndFreedAtShutdown) {
    auto& a = engine->System<OwnedProbe>();
    EXPECT_EQ(&engine->System<OwnedProbe>(), &a);
    Step(2);
    EXPECT_EQ(a.frames, 2);
    // Frees the system as well, so the reference a must not be used from here on.
    engine.reset();
    EXPECT_EQ(OwnedProbe::alive, 0);
    engine = std::make_unique<Platform::Engine>();
    // FindSystem only looks and does not create, so it has to be asked before System makes a new
    // instance, whose frame count starts at 0 again.
    EXPECT_EQ(engine->FindSystem<OwnedProbe>(), nullptr);
    EXPECT_EQ(engine->System<OwnedProbe>().frames, 0);
}

}  // namespace
