#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/FrameSystem.h"

struct SDL_Window;

namespace Platform {

/// One scripted event. Points are pixels of the window at its opening size, origin top left
/// (as in a screenshot).
struct InputScriptEvent {
    enum class Kind { Down, Move, Up, Cancel, Key, Screenshot, WaitNet, Text };
    int frame = 0;
    Kind kind = Kind::Down;
    int finger = 0;
    float x = 0, y = 0;
    int keycode = 0;   // SDL key code, for Key
    std::string file;  // for Screenshot; the typed text for Text
    int line = 0;      // in the script, for messages
};

/// A text script of input events, one a line:
///   <frame> down|move|up|cancel <finger> <x> <y>
///   <frame> key <name>            (an SDL key name: a press this frame, the release the next)
///   <frame> screenshot <file>
///   <frame> wait-net              (after that frame, the app waits for open HTTP exchanges)
///   <frame> text STRING           (typed into the focused field; words joined by one space)
/// Blank lines and lines starting with '#' are skipped. Finger 0 is the mouse; fingers 1 to 9
/// are touch-screen fingers.
class InputScript {
public:
    static constexpr int kMaxFinger = 9;
    /// Parses a whole script; on the first bad line returns false with "line N: why".
    /// width and height bound the points (the window's opening size).
    static bool Parse(std::string_view text, float width, float height, std::vector<InputScriptEvent>& out,
                      std::string& error);
    static bool Load(const std::string& path, float width, float height, std::vector<InputScriptEvent>& out,
                     std::string& error);
};

/// Plays a parsed script into the frames as SDL events, before the event pump drains SDL's
/// queue, so a script drives exactly the path a player's mouse, fingers and keys take.
/// Cancels have no SDL event: they are fed to Input as a lost focus would (finger 0) or as a
/// cancelled finger.
class InputScriptPlayer : public FrameSystem {
public:
    using ScreenshotRequest = std::function<void(const std::string& file)>;
    /// openWidth/openHeight: the window size the script's points refer to; window is null headless.
    InputScriptPlayer(std::vector<InputScriptEvent> events, float openWidth, float openHeight,
                      SDL_Window* window = nullptr);
    ~InputScriptPlayer() override;
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

    int Priority() const override { return -1100; }  // before the event pump
    void OnInput() override;

    /// The screenshots asked for in the frame that ran last; cleared by the call.
    std::vector<std::string> TakeScreenshots();
    /// Whether the frame that ran last asked to wait for the network; cleared by the call.
    bool TakeWaitNet() { return std::exchange(waitNet_, false); }
    int frame() const { return frame_; }

private:
    void Play(const InputScriptEvent& e);
    std::vector<InputScriptEvent> events_;
    size_t next_ = 0;
    int frame_ = -1;
    float openWidth_, openHeight_;
    SDL_Window* window_;
    std::vector<int> releaseKeys_;  // pressed last frame, released now
    std::vector<std::string> screenshots_;
    bool waitNet_ = false;
};

}  // namespace Platform
