#pragma once
#include "platform/core/FrameSystem.h"
#include "platform/input/Input.h"

union SDL_Event;
struct SDL_Window;

namespace Platform {

/// Turns SDL events into Input state and engine notifications, first in the input phase of each
/// frame: left mouse button and motion (touch 0), fingers, wheel, keys (Escape and Android's
/// back are the Back key), text, window size, focus (loss cancels every touch), minimise and
/// restore (pause), quit. SDL's top-left, y-down points become bottom-left, y-up pixels here.
class SdlEventPump : public FrameSystem {
public:
    /// The window gives the scale from window points to output pixels; null when headless.
    explicit SdlEventPump(SDL_Window* window = nullptr);
    ~SdlEventPump() override;
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    int Priority() const override { return -1000; }
    /// Drains SDL's queue, then Input::BeginFrame.
    void OnInput() override;
    /// Applies one event (also for tests).
    void Handle(const SDL_Event& e);
    /// The key an SDL key code stands for; false when the game does not use it.
    static bool MapKey(int sdlKeycode, Key& out);

private:
    Vector2 ToScreen(int x, int y) const;
    void SetPaused(bool paused);
    SDL_Window* window_;
    bool paused_ = false;
};

}  // namespace Platform
