/*
 * Tests the text format of input scripts and their playback through SDL. Parsing turns each line
 * into an event sorted by frame, or refuses the whole script with a message that names the line.
 * Playback has InputScriptPlayer put a frame's events into SDL's queue, from which SdlEventPump
 * carries them to Input. Script coordinates count y from the top, while Input counts it from the
 * bottom. The last test skips the pump and drains the queue itself, so that it can see the raw
 * events.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/SdlEventPump.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;
using Kind = InputScriptEvent::Kind;

namespace {

// Parses for a screen of 1100 by 600, which also bounds the coordinates a script may use. The
// expectation is not fatal, so a caller that indexes the result should check its size first.
std::vector<InputScriptEvent> ParseOk(const char* text) {
    std::vector<InputScriptEvent> out;
    std::string error;
    EXPECT_TRUE(InputScript::Parse(text, 1100, 600, out, error)) << error;
    return out;
}

TEST(InputScriptParse, GoodLinesInFrameOrder) {
    // The script mixes a comment, a blank line, a CRLF ending and a last line with no newline, all
    // of which must parse.
    auto ev = ParseOk(
        "# close the ad, then tap\n"
        "\n"
        "12 down 0 1050.5 40\r\n"
        "3 key Escape\n"
        "12 up 0 1050 40\n"
        "14 move 2 0 600\n"
        "20 cancel 2 10 10\n"
        "30 screenshot out/a.png");
    ASSERT_EQ(ev.size(), 6u);
    EXPECT_EQ(ev[0].kind, Kind::Key);
    EXPECT_EQ(ev[0].keycode, SDLK_ESCAPE);
    // Comments and blank lines count towards line numbers, so the key line is the fourth although
    // it is the second event line.
    EXPECT_EQ(ev[0].line, 4);
    // Same frame keeps the script's order.
    EXPECT_EQ(ev[1].kind, Kind::Down);
    EXPECT_FLOAT_EQ(ev[1].x, 1050.5f);
    EXPECT_EQ(ev[2].kind, Kind::Up);
    EXPECT_EQ(ev[3].finger, 2);
    // The far edge is still on the screen: y may be 600, while 601 is refused below.
    EXPECT_FLOAT_EQ(ev[3].y, 600);
    EXPECT_EQ(ev[4].kind, Kind::Cancel);
    EXPECT_EQ(ev[5].file, "out/a.png");
}

TEST(InputScriptParse, MalformedLinesAreRefusedWithTheirNumber) {
    struct Case {
        const char* line;
        const char* why;
    } cases[] = {
        {"x down 0 1 1", "frame"},
        {"-1 down 0 1 1", "frame"},
        {"1.5 down 0 1 1", "frame"},
        {"5", "no event"},
        {"5 tap 0 1 1", "unknown event"},
        {"5 down 0 1", "wants"},
        {"5 down 0 1 1 1", "wants"},
        {"5 down 10 1 1", "finger"},
        {"5 down a 1 1", "finger"},
        {"5 down 0 1101 1", "x is"},
        {"5 move 0 -1 1", "x is"},
        {"5 up 0 1 nan", "y is"},
        {"5 up 0 1 601", "y is"},
        {"5 key", "key wants"},
        {"5 key NoSuchKey", "unknown key"},
        {"5 screenshot", "screenshot wants"},
        {"5 screenshot a b", "screenshot wants"},
    };
    for (const auto& c : cases) {
        std::vector<InputScriptEvent> out;
        std::string error;
        // A good first line shows that the error counts lines from 1, and that events parsed
        // before the bad line are not left in `out`.
        std::string text = std::string("1 key Escape\n") + c.line + "\n";
        EXPECT_FALSE(InputScript::Parse(text, 1100, 600, out, error)) << c.line;
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << c.line << " -> " << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.line << " -> " << error;
        EXPECT_TRUE(out.empty());
    }
}

// A byte-order mark before the first line is no part of it; a key name with spaces is written
// in double quotes, and a quote left open or a second word outside quotes is refused.
TEST(InputScriptParse, AByteOrderMarkAndQuotedKeyNames) {
    // The mark is a literal of its own because a hex escape takes in every hex digit that follows:
    // joined up, the 1 of the frame number would become part of \xBF.
    auto ev = ParseOk(
        "\xEF\xBB\xBF"
        "1 key \"Left Shift\"\n2 key  \"Return\" \n3 key Escape\n");
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].keycode, SDLK_LSHIFT);
    EXPECT_EQ(ev[0].line, 1);
    EXPECT_EQ(ev[1].keycode, SDLK_RETURN);
    EXPECT_EQ(ev[2].keycode, SDLK_ESCAPE);
    // In turn: a second word without quotes, a quote left open, an empty name, and a quote inside
    // the quoted name.
    for (const char* line : {"1 key Left Shift", "1 key \"Left Shift", "1 key \"\"", "1 key \"a\"b\""}) {
        std::vector<InputScriptEvent> out;
        std::string error;
        EXPECT_FALSE(InputScript::Parse(line, 1100, 600, out, error)) << line;
        EXPECT_NE(error.find("key wants"), std::string::npos) << line << " -> " << error;
    }
}

TEST(InputScriptParse, MissingFileIsRefused) {
    std::vector<InputScriptEvent> out;
    std::string error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/script.txt", 1100, 600, out, error));
    EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos);
}

class InputScriptPlayerTest : public Testing::EngineFixture {
protected:
    // SDL's queue and Input outlive a single test, so leftovers in both are cleared before the
    // pump is made. The screen height has to be set as well, since the y flip depends on it.
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Input::Reset();
        Input::SetScreenSize({1100, 600});
        pump = std::make_unique<SdlEventPump>();
    }
    // Undoes SetUp in reverse: the player and pump go while SDL's event subsystem and the engine
    // are still up.
    void TearDown() override {
        player.reset();
        pump.reset();
        Input::Reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        EngineFixture::TearDown();
    }
    // Replaces any earlier player. The size matches the one ParseOk checks against and the one
    // given to Input.
    void Play(const char* text) { player = std::make_unique<InputScriptPlayer>(ParseOk(text), 1100.0f, 600.0f); }
    std::unique_ptr<SdlEventPump> pump;
    std::unique_ptr<InputScriptPlayer> player;
};

TEST_F(InputScriptPlayerTest, MouseEventsReachInputInTheirFramesWithYFlipped) {
    Play("1 down 0 100 50\n2 move 0 200 60\n3 up 0 200 60\n");
    Step();  // frame 0: nothing
    EXPECT_EQ(Input::touchCount(), 0);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 100);
    // 50 from the top of a screen 600 high is 550 from the bottom.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 550);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 200);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp());
}

TEST_F(InputScriptPlayerTest, FingersKeysCancelsAndScreenshots) {
    Play("0 down 3 550 300\n0 key h\n1 cancel 3 550 300\n1 screenshot shot.png\n");
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 550, 0.01);
    // 300 is half the height, so the flip leaves it as it is.
    EXPECT_NEAR(Input::GetTouch(0).position.y, 300, 0.01);
    EXPECT_TRUE(Input::GetKeyDown(Key::H));
    // The screenshot belongs to frame 1, so nothing may be handed out in frame 0.
    EXPECT_TRUE(player->TakeScreenshots().empty());
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetKey(Key::H));  // released the frame after its press
    EXPECT_EQ(player->TakeScreenshots(), std::vector<std::string>{"shot.png"});
}

// Beyond SDL's queue (65,535 events) a frame's events wait for the next frames in their order:
// none is lost, and a key's release still follows its press.
TEST_F(InputScriptPlayerTest, EventsBeyondSdlsQueueWaitInOrder) {
    const int kMoves = 70000;
    std::string text = "0 key h\n";
    // Each move carries its own index in its position: move 69999 is at x 999, y 69, which stays
    // within the screen and decodes as 69 * 1000 + 999.
    for (int i = 0; i < kMoves; ++i)
        text += "0 move 0 " + std::to_string(i % 1000) + " " + std::to_string(i / 1000) + "\n";
    text += "0 screenshot after.png\n";
    Play(text.c_str());
    int moves = 0, downs = 0, ups = 0, lastIndex = -1;
    bool ordered = true, shotAfterAll = false;
    for (int frame = 0; frame < 4; ++frame) {
        // Called directly instead of through Step, so the loop below is what empties SDL's queue
        // between frames.
        player->OnInput();
        // The screenshot waits behind the moves of its frame.
        if (!player->TakeScreenshots().empty()) shotAfterAll = frame > 0 && player->waiting() == 0;
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            if (ev.type == SDL_KEYDOWN) ++downs;
            // A release counts only once the single press has been seen, so a release that came
            // first would leave `ups` at 0.
            if (ev.type == SDL_KEYUP) ups += downs == 1;
            if (ev.type != SDL_MOUSEMOTION) continue;
            int index = ev.motion.y * 1000 + ev.motion.x;
            // A lost, repeated or swapped move breaks the run of indices, and `ordered` then stays
            // false. The first index expected is 0, as lastIndex starts at -1.
            ordered = ordered && index == lastIndex + 1;
            lastIndex = index;
            ++moves;
        }
    }
    EXPECT_EQ(moves, kMoves);
    EXPECT_TRUE(ordered);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(shotAfterAll);
    EXPECT_EQ(player->waiting(), 0u);
}

}  // namespace
