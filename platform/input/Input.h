#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Vector2.h"

namespace Platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels from the bottom-left, y up
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

/// Keys the game asks for; the window maps SDL keys onto them.
enum class Key {
    Escape,
    H,
    Space,
    Return,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Tab,
    Ctrl,
    Shift,
    D,
    // The digit row (and the keypad's digits).
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Count
};

/// Touches, mouse and keys of the current frame. The mouse is touch 0; the wheel and Ctrl + drag
/// make a synthetic second touch for pinches. Raw events arrive through the Feed calls (from the
/// window's event pump or from tests) and become this frame's state in BeginFrame.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    /// Primary pointer (mouse or first finger).
    static Vector2 mousePosition();
    static bool GetMouseButtonDown();  // pressed this frame
    static bool GetMouseButton();      // held
    static bool GetMouseButtonUp();    // released this frame

    static bool GetKeyDown(Key k);
    static bool GetKey(Key k);
    /// Text typed this frame (UTF-8), for input fields.
    static const std::string& inputString();

    static Vector2 screenSize();

    // Feeding raw events. Positions are pixels from the bottom-left.
    static void SetScreenSize(Vector2 size);
    static void FeedMouseButton(bool down, Vector2 position);
    static void FeedMouseMove(Vector2 position);
    static void FeedWheel(float amount);
    static void FeedFinger(int64_t id, TouchPhase phase, Vector2 position);
    static void FeedKey(Key k, bool down);
    static void FeedText(const std::string& utf8);
    /// Cancels every touch (focus lost).
    static void CancelAll();
    /// Turns the events fed since the last call into this frame's state.
    static void BeginFrame();
    /// Forgets everything (tests).
    static void Reset();
};

}  // namespace Platform
