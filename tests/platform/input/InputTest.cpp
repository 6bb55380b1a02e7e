/*
 * Feeds mouse, finger, wheel and key input and checks the touches, buttons and keys that come out.
 * Touches change at BeginFrame, so a test feeds input, begins a frame and then reads. The mouse is
 * touch 0, touch 1 is its synthetic partner in wheel pinches and Ctrl drags, and fingers are
 * numbered from 2. Input is static state, which the fixture resets before and after each test. The
 * last test sends SDL events through SdlEventPump, which turns them into the same feeds with y
 * counted from the bottom.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/SdlEventPump.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

class InputTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Reset();
        Input::SetScreenSize({1100, 600});
    }
    void TearDown() override {
        Input::Reset();
        EngineFixture::TearDown();
    }
    /// Phases of this frame's touches as "id:phase" pairs.
    static std::vector<std::pair<int, TouchPhase>> Phases() {
        std::vector<std::pair<int, TouchPhase>> out;
        for (auto& t : Input::touches()) out.emplace_back(t.fingerId, t.phase);
        return out;
    }
    using P = std::vector<std::pair<int, TouchPhase>>;
};

// Short names keep the expected lists readable: {{0, B}, {1, S}} reads as touch 0 began and touch
// 1 is stationary.
constexpr auto B = TouchPhase::Began, M = TouchPhase::Moved, S = TouchPhase::Stationary, E = TouchPhase::Ended,
               C = TouchPhase::Canceled;

TEST_F(InputTest, MouseIsTouchZeroStationaryUntilItMoves) {
    Input::FeedMouseButton(true, {100, 100});
    Input::BeginFrame();
    EXPECT_EQ(Phases(), (P{{0, B}}));
    EXPECT_TRUE(Input::GetMouseButtonDown());
    for (int i = 0; i < 3; ++i) {
        Input::BeginFrame();
        EXPECT_EQ(Phases(), (P{{0, S}})) << "frame " << i;
        EXPECT_FALSE(Input::GetMouseButtonDown());
        EXPECT_TRUE(Input::GetMouseButton());
    }
    // A move event to the same spot must not count as Moved, so the phase follows the position and
    // not the arrival of an event.
    Input::FeedMouseMove({100, 100});  // no real movement
    Input::BeginFrame();
    EXPECT_EQ(Phases(), (P{{0, S}}));
    Input::FeedMouseMove({110, 95});
    Input::BeginFrame();
    EXPECT_EQ(Phases(), (P{{0, M}}));
    // The delta runs from the last position: 110 - 100 is 10 and 95 - 100 is -5.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, -5}));
    Input::BeginFrame();
    EXPECT_EQ(Phases(), (P{{0, S}}));
    Input::FeedMouseButton(false, {110, 95});
    Input::BeginFrame();
    EXPECT_EQ(Phases(), (P{{0, E}}));
    EXPECT_TRUE(Input::GetMouseButtonUp());
    // An ended touch is reported for one frame and is then gone.
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, AClickWithinOneFrameStillEnds) {
    Input::FeedMouseButton(true, {5, 5});
    // Both changes arrive before a frame begins. The release is held back for one frame, so that
    // code polling once a frame sees the press and then the release.
    Input::FeedMouseButton(false, {5, 5});
    Input::BeginFrame();
    EXPECT_EQ(Phases(), (P{{0, B}}));
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_FALSE(Input::GetMouseButtonUp());
    Input::BeginFrame();
    EXPECT_EQ(Phases(), (P{{0, E}}));
    EXPECT_TRUE(Input::GetMouseButtonUp());
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);

    // The same for a finger tap.
    Input::FeedFinger(77, B, {1, 1});
    Input::FeedFinger(77, E, {1, 1});
    Input::BeginFrame();
    // The device's id 77 is not passed on; the first finger after a reset gets id 2.
    EXPECT_EQ(Phases(), (P{{2, B}}));
    Input::BeginFrame();
    EXPECT_EQ(Phases(), (P{{2, E}}));
}

TEST_F(InputTest, FocusLossCancelsEveryTouch) {
    Input::FeedMouseButton(true, {5, 5});
    Input::FeedFinger(9, B, {50, 50});
    Input::BeginFrame();
    // Like the feeds, the cancel shows up at the next BeginFrame. It also counts as a mouse button
    // release, so code that waits for one is not left hanging.
    Input::CancelAll();
    Input::BeginFrame();
    EXPECT_EQ(Phases(), (P{{0, C}, {2, C}}));
    EXPECT_TRUE(Input::GetMouseButtonUp());
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FingersKeepStableIds) {
    Input::FeedFinger(1000, B, {10, 10});
    Input::FeedFinger(2000, B, {20, 20});
    Input::BeginFrame();
    EXPECT_EQ(Phases(), (P{{2, B}, {3, B}}));
    Input::FeedFinger(1000, E, {10, 10});
    Input::FeedFinger(2000, TouchPhase::Moved, {25, 20});
    Input::BeginFrame();
    EXPECT_EQ(Phases(), (P{{2, E}, {3, M}}));
    Input::FeedFinger(3000, B, {30, 30});
    Input::BeginFrame();
    // Finger 2000 keeps id 3 although it is now first in the list, and the new finger gets 4
    // because id 2 was in use until the frame before.
    EXPECT_EQ(Phases(), (P{{3, S}, {4, B}}));
}

TEST_F(InputTest, WheelMakesATwoFingerPinchThatEndsWhenTheWheelRests) {
    Input::FeedMouseMove({500, 300});
    Input::FeedWheel(1);
    Input::BeginFrame();
    EXPECT_EQ(Phases(), (P{{0, B}, {1, B}}));
    // The gap at the start is the base that later gaps are measured against, so it must not be
    // zero.
    float startGap = Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    EXPECT_GT(startGap, 0);
    Input::FeedWheel(2);
    Input::BeginFrame();
    EXPECT_EQ(Phases(), (P{{0, M}, {1, M}}));
    float gap = Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    EXPECT_GT(gap, startGap);  // wheel up spreads the fingers
    Input::FeedWheel(-3);
    Input::BeginFrame();
    // Turning the wheel back closes the same pinch; no new one is started.
    EXPECT_LT(Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position), gap);
    int frames = 0;
    // The wheel has no release event, so the pinch ends by itself after some idle frames. The test
    // doesn't fix their number, only that it is below 100 and that the fingers rest until then.
    while (Phases() != P{{0, E}, {1, E}} && frames < 100) {
        Input::BeginFrame();
        ++frames;
        if (Phases() != P{{0, E}, {1, E}}) {
            EXPECT_EQ(Phases(), (P{{0, S}, {1, S}}));
        }
    }
    EXPECT_LT(frames, 100);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// The spread a wheel turn gives, summed over the pinches it makes (a pinch zooms by the change of
// its fingers' gap from its start): every notch counts, out and in alike, however long the turn.
TEST_F(InputTest, EveryWheelNotchSpreadsOrClosesThePinchByTheSameStep) {
    struct Case {
        const char* name;
        std::vector<float> notchesPerFrame;
    };
    // Long turns, a single large burst, a rest in the middle and a change of direction each have
    // to give the same distance per notch. The last case sums to -12 + 12 = 0, so its spread must
    // cancel out.
    const std::vector<Case> cases = {
        {"five out", {-1, -1, -1, -1, -1}},
        {"forty out", std::vector<float>(40, -1)},
        {"forty in", std::vector<float>(40, 1)},
        {"one burst of ten out", {-10}},
        {"out, rest, out", {-3, -3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -3, -3, -3}},
        {"out then in", {-6, -6, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        Input::FeedMouseMove({500, 300});
        float total = 0, start = 0, last = 0;
        float expected = 0;
        bool pinching = false;
        // The 60 extra frames without wheel input give the last pinch time to end, as a pinch is
        // added to the total only at its end.
        for (size_t frame = 0; frame < c.notchesPerFrame.size() + 60; ++frame) {
            if (frame < c.notchesPerFrame.size() && c.notchesPerFrame[frame] != 0) {
                Input::FeedWheel(c.notchesPerFrame[frame]);
                expected += c.notchesPerFrame[frame];
            }
            Input::BeginFrame();
            if (Input::touchCount() != 2) continue;
            float gap = Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
            TouchPhase phase = Input::GetTouch(1).phase;
            // Began sets the base gap. The frames between update `last`, and Ended adds the
            // change, so a turn that needs several pinches is summed across them.
            if (phase == B) {
                pinching = true;
                start = last = gap;
            } else if (phase == E) {
                if (pinching) total += last - start;
                pinching = false;
            } else {
                last = gap;
            }
        }
        // A pinch still open here would be missing from the total.
        EXPECT_FALSE(pinching);
        // Two fingers moving 12 px each change the gap by 24 a notch: five notches out give -120,
        // and forty in give 960.
        EXPECT_NEAR(total, expected * 24, 0.01f);  // 12 px a finger a notch
    }
}

TEST_F(InputTest, APressEndsTheWheelPinchAndBeginsTheNextFrame) {
    Input::FeedWheel(1);
    Input::BeginFrame();
    Input::FeedMouseButton(true, {40, 40});
    Input::BeginFrame();
    // The pinch and the mouse both use touch 0, so the press has to wait: its Began would
    // otherwise fall in the frame in which the pinch reports Ended.
    EXPECT_EQ(Phases(), (P{{0, E}, {1, E}}));
    EXPECT_FALSE(Input::GetMouseButtonDown());
    Input::BeginFrame();
    EXPECT_EQ(Phases(), (P{{0, B}}));
    EXPECT_TRUE(Input::GetMouseButtonDown());
}

TEST_F(InputTest, CtrlDragAddsTouchOneMirroredAboutTheCentre) {
    Input::FeedMouseButton(true, {700, 300});
    Input::BeginFrame();
    EXPECT_EQ(Phases(), (P{{0, B}}));
    Input::FeedKey(Key::Ctrl, true);
    Input::BeginFrame();
    EXPECT_EQ(Phases(), (P{{0, S}, {1, B}}));
    // The centre is at x 550, so 700 is mirrored to 2 * 550 - 700 = 400, and 800 below to 300.
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{400, 300}));
    Input::BeginFrame();
    EXPECT_EQ(Phases(), (P{{0, S}, {1, S}}));
    Input::FeedMouseMove({800, 300});
    Input::BeginFrame();
    EXPECT_EQ(Phases(), (P{{0, M}, {1, M}}));
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{300, 300}));
    Input::FeedMouseButton(false, {800, 300});
    Input::BeginFrame();
    EXPECT_EQ(Phases(), (P{{0, E}, {1, E}}));
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    // A wheel notch afterwards is a fresh pinch, not a left-over of the drag; one during it is dropped.
    Input::FeedMouseButton(true, {600, 300});
    // The button is down, so this notch is discarded. If it were saved up, a pinch would appear
    // once the click is over and touchCount would not be 0.
    Input::FeedWheel(3);
    Input::BeginFrame();
    Input::FeedMouseButton(false, {600, 300});
    Input::BeginFrame();
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    // Ctrl is let go first, so the two touches below can come only from the wheel.
    Input::FeedKey(Key::Ctrl, false);
    Input::FeedWheel(1);
    Input::BeginFrame();
    EXPECT_EQ(Phases(), (P{{0, B}, {1, B}}));
}

TEST_F(InputTest, ReleasingCtrlEndsTheSyntheticTouchOnly) {
    Input::FeedMouseButton(true, {700, 300});
    Input::FeedKey(Key::Ctrl, true);
    Input::BeginFrame();
    // Touch 0 begins in the first frame and its mirrored partner one frame later, even though the
    // button and Ctrl went down together.
    Input::BeginFrame();
    EXPECT_EQ(Phases(), (P{{0, S}, {1, B}}));
    Input::FeedKey(Key::Ctrl, false);
    Input::BeginFrame();
    EXPECT_EQ(Phases(), (P{{0, S}, {1, E}}));
    Input::BeginFrame();
    EXPECT_EQ(Phases(), (P{{0, S}}));
}

// Records focus and pause callbacks as words in one list, so their order can be checked along with
// their number.
class Watcher : public Behaviour {
public:
    std::vector<std::string> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
};

// Builds a window event; the two data fields carry the new width and height for a size change and
// stay 0 otherwise.
SDL_Event Window(Uint8 what, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

TEST_F(InputTest, EventPumpConvertsSdlEventsAtTheBoundary) {
    SdlEventPump pump;
    auto* watcher = GameObject::Create("w")->AddComponent<Watcher>();
    Step();

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;  // 50 from the top is 550 from the bottom
    pump.Handle(e);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    pump.Handle(key);
    key.key.keysym.sym = SDLK_h;
    // The pump has handled the Escape press by now, so the same struct can be changed and sent
    // again.
    pump.Handle(key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "é1");
    pump.Handle(text);
    Input::BeginFrame();
    EXPECT_EQ(Input::mousePosition(), (Vector2{100, 550}));
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKeyDown(Key::H));
    EXPECT_EQ(Input::inputString(), "é1");

    // Mouse copies of touches are dropped; fingers use normalised coordinates.
    SDL_Event copy = e;
    copy.type = SDL_MOUSEBUTTONUP;
    copy.button.which = SDL_TOUCH_MOUSEID;
    pump.Handle(copy);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 42;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    pump.Handle(finger);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, S);
    // Fingers are scaled by the screen size: 0.25 * 1100 is 275, and 0.25 * 600 is 150 from the
    // top, thus 450 from the bottom.
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{275, 450}));

    pump.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Input::BeginFrame();
    // Losing focus cancels the held mouse and the finger, and it also reaches behaviours as the
    // "blur" checked below.
    EXPECT_EQ(Phases(), (P{{0, C}, {2, C}}));
    pump.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    pump.Handle(Window(SDL_WINDOWEVENT_RESTORED));  // not minimised before: no resume
    pump.Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
    pump.Handle(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"blur", "focus", "pause", "resume"}));

    pump.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 400));
    // A size change takes effect at once, without waiting for BeginFrame.
    EXPECT_EQ(Input::screenSize(), (Vector2{800, 400}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    pump.Handle(quit);
    // Quitting only raises a flag on the engine, so the test can go on to read it.
    EXPECT_TRUE(engine->quitRequested);
}

}  // namespace
