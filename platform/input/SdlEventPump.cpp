/*
 * Drains SDL's event queue once per frame and hands each event to Handle, which turns it into a
 * call on Input or Engine. Mouse positions pass through ToScreen, while finger positions are
 * scaled in Handle itself because SDL reports them as fractions of the window. Key codes go
 * through the kKeys table, and codes without an entry are dropped. The only state kept between
 * events is the window pointer and the paused flag, which lets minimise and background events
 * share one notification path.
 */
#include "platform/input/SdlEventPump.h"

#include <SDL.h>

#include <utility>

#include "platform/core/Engine.h"

namespace Platform {

namespace {
// Searched from the top by MapKey. Several SDL codes may share one Key, so left and right Ctrl, or
// the two rows of digits, cannot be told apart afterwards.
const std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape},
    {SDLK_h, Key::H},
    {SDLK_SPACE, Key::Space},
    {SDLK_RETURN, Key::Return},
    {SDLK_KP_ENTER, Key::Return},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_TAB, Key::Tab},
    {SDLK_LCTRL, Key::Ctrl},
    {SDLK_RCTRL, Key::Ctrl},
    {SDLK_LSHIFT, Key::Shift},
    {SDLK_RSHIFT, Key::Shift},
    {SDLK_d, Key::D},
    {SDLK_0, Key::Num0},
    {SDLK_KP_0, Key::Num0},
    {SDLK_1, Key::Num1},
    {SDLK_KP_1, Key::Num1},
    {SDLK_2, Key::Num2},
    {SDLK_KP_2, Key::Num2},
    {SDLK_3, Key::Num3},
    {SDLK_KP_3, Key::Num3},
    {SDLK_4, Key::Num4},
    {SDLK_KP_4, Key::Num4},
    {SDLK_5, Key::Num5},
    {SDLK_KP_5, Key::Num5},
    {SDLK_6, Key::Num6},
    {SDLK_KP_6, Key::Num6},
    {SDLK_7, Key::Num7},
    {SDLK_KP_7, Key::Num7},
    {SDLK_8, Key::Num8},
    {SDLK_KP_8, Key::Num8},
    {SDLK_9, Key::Num9},
    {SDLK_KP_9, Key::Num9},
};
}  // namespace

// Registers a raw pointer, which the destructor takes out again. Without an engine the pump still
// works when Handle is called directly.
SdlEventPump::SdlEventPump(SDL_Window* window) : window_(window) {
    if (Engine::Exists()) Engine::Get().AddSystem(this);
}

SdlEventPump::~SdlEventPump() {
    if (Engine::Exists()) Engine::Get().RemoveSystem(this);
}

bool SdlEventPump::MapKey(int sdlKeycode, Key& out) {
    for (auto& [code, key] : kKeys)
        if (code == sdlKeycode) {
            // Written on a match only; callers must not read out after false.
            out = key;
            return true;
        }
    return false;
}

// With an 800x600 window and a 1600x1200 screen both factors are 2, so point (100, 50) becomes
// (200, 1200 - 100) = (200, 1100).
Vector2 SdlEventPump::ToScreen(int x, int y) const {
    Vector2 screen = Input::screenSize();
    float sx = 1, sy = 1;
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        // The factors stay 1 without a window or with a zero size, which also avoids dividing by
        // zero.
        if (ww > 0 && wh > 0) sx = screen.x / static_cast<float>(ww), sy = screen.y / static_cast<float>(wh);
    }
    return {static_cast<float>(x) * sx, screen.y - static_cast<float>(y) * sy};
}

void SdlEventPump::SetPaused(bool paused) {
    // Restoring from maximised also sends "restored": only real changes are notified.
    if (paused == paused_) return;
    // Stored before notifying, so a listener that causes the same change again is stopped by the
    // check above.
    paused_ = paused;
    Engine::Get().NotifyPause(paused);
}

void SdlEventPump::OnInput() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    // Comes after the loop, so every event already waiting has been fed when the frame begins.
    Input::BeginFrame();
}

void SdlEventPump::Handle(const SDL_Event& e) {
    Vector2 screen = Input::screenSize();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches already arrive as finger events; SDL's mouse copies of them are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Input::FeedMouseButton(e.type == SDL_MOUSEBUTTONDOWN, ToScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) Input::FeedMouseMove(ToScreen(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            // SDL negates the wheel values when the direction is flipped; the factor -1 undoes
            // that, so the sign means the same on every system.
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                Input::FeedWheel(e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            // Finger coordinates run from 0 to 1, so they scale by the screen size without
            // ToScreen. On a 1080x1920 screen (0.5, 0.25) becomes (540, 1440).
            Input::FeedFinger(static_cast<int64_t>(e.tfinger.fingerId), phase,
                              {e.tfinger.x * screen.x, (1.0f - e.tfinger.y) * screen.y});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key k;
            // k is uninitialised until MapKey succeeds, hence the test first. Auto-repeat arrives
            // as further key-down events and is fed as such.
            if (MapKey(e.key.keysym.sym, k)) Input::FeedKey(k, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT:
            Input::FeedText(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    // The event carries window points, which differ from pixels on high-density
                    // displays. The renderer's output size replaces them when there is a renderer.
                    int w = e.window.data1, h = e.window.data2;
                    if (SDL_Renderer* r = window_ ? SDL_GetRenderer(window_) : nullptr)
                        SDL_GetRendererOutputSize(r, &w, &h);
                    Input::SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
                    break;
                }
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Engine::Get().NotifyFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Cancelled before the notification, so focus listeners run after the touches
                    // have ended. A release outside the window may never arrive here.
                    Input::CancelAll();
                    Engine::Get().NotifyFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    SetPaused(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_QUIT:
            Engine::Get().Quit();
            break;
        default:
            break;
    }
}

}  // namespace Platform
