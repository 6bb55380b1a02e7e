#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/FrameSystem.h"

struct SDL_Window;
union SDL_Event;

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
///   <frame> key <name>            (an SDL key name: a press this frame, the release the next;
///                                  a name with spaces in double quotes: key "Left Shift")
///   <frame> screenshot <file>
///   <frame> wait-net              (after that frame, the app waits for open HTTP exchanges)
///   <frame> text STRING           (typed into the focused field; words joined by one space)
/// Blank lines and lines starting with '#' are skipped; a UTF-8 byte-order mark is ignored.
/// Finger 0 is the mouse; fingers 1 to 9 are touch-screen fingers.
class InputScript {
public:
    static constexpr int kMaxFinger = 9;
    /// Parses a whole script; on the first bad line returns false with "line N: why".
    /// width and height bound the points (the window's opening size).
    static bool Parse(std::string_view text, float width, float height, std::vector<InputScriptEvent>& out,
                      std::string& error);
    /// Reads a regular file only: a folder, FIFO or device is refused with a message rather than
    /// read as an empty script or waited on.
    static bool Load(const std::string& path, float width, float height, std::vector<InputScriptEvent>& out,
                     std::string& error);
};

/// Plays a parsed script into the frames as SDL events, before the event pump drains SDL's
/// queue, so a script drives exactly the path a player's mouse, fingers and keys take.
/// Cancels have no SDL event: they are fed to Input as a lost focus would (finger 0) or as a
/// cancelled finger. When SDL's queue is full the rest of the frame's events wait for the next
/// frame, in order: none is lost.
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
    /// Events due and not yet in SDL's queue (it was full).
    size_t waiting() const { return backlog_.size(); }

private:
    /// A due step: an SDL event to queue (a key press also queues its release the next frame), or
    /// a script event that has none (a cancel, a screenshot).
    struct Step {
        bool isSdl = false;
        std::unique_ptr<SDL_Event> sdl;
        InputScriptEvent script;
    };
    void Play(const InputScriptEvent& e);
    void Queue(const SDL_Event& ev);
    /// Runs the backlog in order until SDL's queue refuses an event.
    void Feed();
    std::vector<InputScriptEvent> events_;
    size_t next_ = 0;
    int frame_ = -1;
    float openWidth_, openHeight_;
    SDL_Window* window_;
    std::vector<int> releaseKeys_;  // pressed last frame, released now
    std::vector<std::string> screenshots_;
    bool waitNet_ = false;
    std::deque<Step> backlog_;
};

}  // namespace Platform
