#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <map>

namespace Platform {

namespace {

constexpr int kKeys = static_cast<int>(Key::Count);
constexpr int kMouseId = 0;
constexpr int kPinchId = 1;
constexpr float kWheelStep = 12.0f;  // pixels the synthetic finger moves per wheel notch

struct Pointer {
    bool down = false;
    bool began = false, ended = false, canceled = false, moved = false;
    Vector2 position, lastPosition;
    /// Pressed and released between two frames: Began now, the end next frame.
    bool EndsLater() const { return began && (ended || canceled); }
    bool Reported() const { return down || began || ended || canceled; }
};

enum class Pinch { None, Wheel, CtrlDrag };

struct State {
    Vector2 screen{1100, 600};
    // Raw, accumulated between frames.
    Pointer mouse;
    bool ctrlHeld = false;
    float wheel = 0;
    float wheelCarry = 0;  // notches a wheel pinch has not shown yet (it began or closed up)
    bool pinchCanceled = false;
    std::map<int64_t, Pointer> fingers;  // SDL finger id -> pointer
    std::map<int64_t, int> fingerIds;    // SDL finger id -> stable touch id
    int nextFingerId = 2;
    std::array<bool, kKeys> keyRaw{}, keyPressedSince{};
    std::string textRaw;
    // This frame.
    std::vector<Touch> touches;
    std::array<bool, kKeys> keyHeld{}, keyDown{};
    std::string text;
    bool mouseDown = false, mouseHeld = false, mouseUp = false;
    Vector2 mousePos;
    // Pinch stand-in: a synthetic touch 1 (and, for the wheel, touch 0 as its partner).
    Pinch pinch = Pinch::None;
    Vector2 pinchAnchor, pinchPos, pinchLast;
    int pinchIdleFrames = 0;
};

State& S() {
    static State s;
    return s;
}

Touch MakeTouch(int id, Pointer& p) {
    Touch t;
    t.fingerId = id;
    t.position = p.position;
    t.deltaPosition = p.position - p.lastPosition;
    if (p.began) t.phase = TouchPhase::Began;
    else if (p.canceled) t.phase = TouchPhase::Canceled;
    else if (p.ended) t.phase = TouchPhase::Ended;
    else if (p.moved) t.phase = TouchPhase::Moved;
    else t.phase = TouchPhase::Stationary;
    return t;
}

void ClearEdges(Pointer& p) {
    bool later = p.EndsLater();
    p.began = p.moved = false;
    if (!later) p.ended = p.canceled = false;
    p.lastPosition = p.position;
}

constexpr int kPinchIdleFrames = 10;
constexpr float kWheelSpread = 60;  // pixels from the pointer to each wheel finger
constexpr float kWheelMinGap = 2;   // pixels from the pointer to each finger when closed up

Touch Synthetic(int id, Vector2 pos, Vector2 last, TouchPhase phase) { return Touch{id, pos, pos - last, phase}; }

/// The wheel pinch: two fingers mirrored about where the wheel started, spread by each notch.
/// Returns true when it owns touch 0 this frame.
bool WheelPinch(State& s) {
    Pointer& m = s.mouse;
    s.wheel += s.wheelCarry;
    s.wheelCarry = 0;
    if (s.pinch == Pinch::None) {
        if (s.wheel == 0 || m.Reported()) return false;
        s.pinch = Pinch::Wheel;
        s.pinchAnchor = m.position;
        s.pinchPos = s.pinchLast = m.position + Vector2{kWheelSpread, 0};
        s.pinchIdleFrames = 0;
        s.touches.push_back(
            Synthetic(kMouseId, s.pinchAnchor * 2 - s.pinchPos, s.pinchAnchor * 2 - s.pinchPos, TouchPhase::Began));
        s.touches.push_back(Synthetic(kPinchId, s.pinchPos, s.pinchPos, TouchPhase::Began));
        s.wheelCarry = s.wheel;  // the fingers only land this frame: they move by it next frame
        s.wheel = 0;
        return true;
    }
    if (s.pinch != Pinch::Wheel) return false;
    Vector2 mirrorLast = s.pinchAnchor * 2 - s.pinchPos;
    // A press, a cancel or a long pause lifts both fingers; a press waits for the next frame.
    bool end = m.began || s.pinchCanceled || (s.wheel == 0 && ++s.pinchIdleFrames > kPinchIdleFrames);
    // Fingers closed up as far as they go: lift them and pinch again with the rest of the turn,
    // so the wheel zooms out for as long as it turns.
    float room = std::max(0.0f, (s.pinchPos.x - s.pinchAnchor.x - kWheelMinGap) / kWheelStep);
    if (!end && s.wheel < 0 && room < 0.01f) {
        s.wheelCarry = s.wheel;
        s.touches.push_back(Synthetic(kMouseId, mirrorLast, mirrorLast, TouchPhase::Ended));
        s.touches.push_back(Synthetic(kPinchId, s.pinchPos, s.pinchPos, TouchPhase::Ended));
        s.pinch = Pinch::None;
        s.wheel = 0;
        return true;
    }
    if (end) {
        TouchPhase ph = s.pinchCanceled ? TouchPhase::Canceled : TouchPhase::Ended;
        s.touches.push_back(Synthetic(kMouseId, mirrorLast, mirrorLast, ph));
        s.touches.push_back(Synthetic(kPinchId, s.pinchPos, s.pinchPos, ph));
        s.pinch = Pinch::None;
        return true;
    }
    s.pinchLast = s.pinchPos;
    if (s.wheel != 0) {
        float step = std::max(s.wheel, -room);
        s.wheelCarry = s.wheel - step;
        s.pinchPos.x += step * kWheelStep;
        s.pinchIdleFrames = 0;
    }
    Vector2 mirror = s.pinchAnchor * 2 - s.pinchPos;
    TouchPhase ph = s.pinchPos == s.pinchLast ? TouchPhase::Stationary : TouchPhase::Moved;
    s.touches.push_back(Synthetic(kMouseId, mirror, mirrorLast, ph));
    s.touches.push_back(Synthetic(kPinchId, s.pinchPos, s.pinchLast, ph));
    s.wheel = 0;
    return true;
}

/// Ctrl + drag: touch 1 mirrors the mouse about the screen centre while both are held.
void CtrlDragPinch(State& s) {
    Pointer& m = s.mouse;
    Vector2 center = s.screen * 0.5f;
    if (s.pinch == Pinch::None) {
        if (!(s.ctrlHeld && m.down && !m.began)) return;
        s.pinch = Pinch::CtrlDrag;
        s.pinchPos = s.pinchLast = center * 2 - m.position;
        s.touches.push_back(Synthetic(kPinchId, s.pinchPos, s.pinchLast, TouchPhase::Began));
        return;
    }
    if (s.pinch != Pinch::CtrlDrag) return;
    s.pinchLast = s.pinchPos;
    s.pinchPos = center * 2 - m.position;
    if (!m.down || !s.ctrlHeld || s.pinchCanceled) {
        bool canceled = m.canceled || s.pinchCanceled;
        s.touches.push_back(
            Synthetic(kPinchId, s.pinchPos, s.pinchLast, canceled ? TouchPhase::Canceled : TouchPhase::Ended));
        s.pinch = Pinch::None;
        return;
    }
    s.touches.push_back(Synthetic(kPinchId, s.pinchPos, s.pinchLast,
                                  s.pinchPos == s.pinchLast ? TouchPhase::Stationary : TouchPhase::Moved));
}

}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int i) {
    auto& t = S().touches;
    return i >= 0 && i < static_cast<int>(t.size()) ? t[static_cast<size_t>(i)] : Touch{};
}
const std::vector<Touch>& Input::touches() { return S().touches; }
Vector2 Input::mousePosition() { return S().mousePos; }
bool Input::GetMouseButtonDown() { return S().mouseDown; }
bool Input::GetMouseButton() { return S().mouseHeld; }
bool Input::GetMouseButtonUp() { return S().mouseUp; }
bool Input::GetKeyDown(Key k) { return S().keyDown[static_cast<size_t>(k)]; }
bool Input::GetKey(Key k) { return S().keyHeld[static_cast<size_t>(k)]; }
const std::string& Input::inputString() { return S().text; }
Vector2 Input::screenSize() { return S().screen; }
void Input::SetScreenSize(Vector2 size) { S().screen = size; }

void Input::FeedMouseButton(bool down, Vector2 position) {
    auto& m = S().mouse;
    if (down && !m.down) {
        m.began = true;
        m.ended = m.canceled = false;  // a quick second press continues the touch
        m.lastPosition = position;
    }
    if (!down && m.down) m.ended = true;
    m.down = down;
    m.position = position;
}

void Input::FeedMouseMove(Vector2 position) {
    auto& m = S().mouse;
    if (position == m.position) return;
    m.position = position;
    if (m.down) m.moved = true;
}

void Input::FeedWheel(float amount) { S().wheel += amount; }

void Input::FeedFinger(int64_t id, TouchPhase phase, Vector2 position) {
    auto& s = S();
    if (phase == TouchPhase::Began) {
        s.fingerIds[id] = s.nextFingerId++;
        s.fingers[id] = Pointer{};
        s.fingers[id].down = true;
        s.fingers[id].began = true;
        s.fingers[id].position = s.fingers[id].lastPosition = position;
        return;
    }
    auto it = s.fingers.find(id);
    if (it == s.fingers.end()) return;
    Pointer& p = it->second;
    p.position = position;
    if (phase == TouchPhase::Moved) p.moved = true;
    if (phase == TouchPhase::Ended) p.ended = true, p.down = false;
    if (phase == TouchPhase::Canceled) p.canceled = true, p.down = false;
}

void Input::FeedKey(Key k, bool down) {
    auto& s = S();
    size_t i = static_cast<size_t>(k);
    if (down && !s.keyRaw[i]) s.keyPressedSince[i] = true;
    s.keyRaw[i] = down;
    if (k == Key::Ctrl) s.ctrlHeld = down;
}

void Input::FeedText(const std::string& utf8) { S().textRaw += utf8; }

void Input::CancelAll() {
    auto& s = S();
    if (s.mouse.down) s.mouse.canceled = true, s.mouse.down = false;
    for (auto& [id, p] : s.fingers)
        if (p.down) p.canceled = true, p.down = false;
    if (s.pinch != Pinch::None) s.pinchCanceled = true;
}

void Input::BeginFrame() {
    auto& s = S();
    s.touches.clear();
    s.text = std::move(s.textRaw);
    s.textRaw.clear();
    for (size_t i = 0; i < static_cast<size_t>(kKeys); ++i) {
        s.keyDown[i] = s.keyPressedSince[i];
        s.keyPressedSince[i] = false;
        s.keyHeld[i] = s.keyRaw[i];
    }

    Pointer& m = s.mouse;
    s.mousePos = m.position;
    if (WheelPinch(s)) {
        // The wheel fingers own touch 0; a press that ended them shows next frame.
        s.mouseDown = s.mouseUp = false;
        s.mouseHeld = m.down && !m.began;
    } else {
        s.mouseDown = m.began;
        s.mouseUp = (m.ended || m.canceled) && !m.began;
        s.mouseHeld = m.down || m.began;
        if (m.Reported()) s.touches.push_back(MakeTouch(kMouseId, m));
        CtrlDragPinch(s);
        ClearEdges(m);
    }
    s.pinchCanceled = false;
    s.wheel = 0;  // a notch while a finger is down is not kept for later

    for (auto it = s.fingers.begin(); it != s.fingers.end();) {
        Pointer& p = it->second;
        s.touches.push_back(MakeTouch(s.fingerIds[it->first], p));
        if (!p.down && !p.EndsLater()) {
            s.fingerIds.erase(it->first);
            it = s.fingers.erase(it);
        } else {
            ClearEdges(p);
            ++it;
        }
    }
}

void Input::Reset() {
    Vector2 screen = S().screen;
    S() = State{};
    S().screen = screen;
}

}  // namespace Platform
