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
};

struct State {
    Vector2 screen{1100, 600};
    // Raw, accumulated between frames.
    Pointer mouse;
    bool ctrlHeld = false;
    float wheel = 0;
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
    // Pinch stand-in.
    bool pinchActive = false;
    Vector2 pinchAnchor, pinchPos;
    float pinchIdleFrames = 0;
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
    if (p.canceled) t.phase = TouchPhase::Canceled;
    else if (p.began) t.phase = TouchPhase::Began;
    else if (p.ended) t.phase = TouchPhase::Ended;
    else if (p.moved) t.phase = TouchPhase::Moved;
    else t.phase = TouchPhase::Stationary;
    return t;
}

void ClearEdges(Pointer& p) {
    p.began = p.ended = p.canceled = p.moved = false;
    p.lastPosition = p.position;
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
}

void Input::BeginFrame() {
    auto& s = S();
    s.touches.clear();
    s.text = std::move(s.textRaw);
    s.textRaw.clear();
    for (int i = 0; i < kKeys; ++i) {
        s.keyDown[static_cast<size_t>(i)] = s.keyPressedSince[static_cast<size_t>(i)];
        s.keyPressedSince[static_cast<size_t>(i)] = false;
        s.keyHeld[static_cast<size_t>(i)] = s.keyRaw[static_cast<size_t>(i)];
    }

    Pointer& m = s.mouse;
    s.mouseDown = m.began;
    s.mouseUp = m.ended || m.canceled;
    s.mouseHeld = m.down;
    s.mousePos = m.position;
    if (m.down || m.began || m.ended || m.canceled) s.touches.push_back(MakeTouch(kMouseId, m));

    // Pinch stand-in: the wheel moves a synthetic finger towards or away from the mouse
    // finger's mirror point; Ctrl + drag mirrors the mouse about where the drag began.
    bool ctrlDrag = s.ctrlHeld && m.down && !m.began;
    if (s.wheel != 0 && !m.down) {
        Vector2 center = m.position;
        if (!s.pinchActive) {
            s.pinchActive = true;
            s.pinchAnchor = center;
            s.pinchPos = center + Vector2{60, 0};
            Touch a{kMouseId, center - Vector2{60, 0}, {}, TouchPhase::Began};
            Touch b{kPinchId, s.pinchPos, {}, TouchPhase::Began};
            s.touches = {a, b};
        } else {
            Vector2 before = s.pinchPos;
            s.pinchPos.x = std::max(s.pinchAnchor.x + 2.0f, s.pinchPos.x + s.wheel * kWheelStep);
            Vector2 mirror = s.pinchAnchor * 2 - s.pinchPos;
            s.touches = {Touch{kMouseId, mirror, {}, TouchPhase::Stationary},
                         Touch{kPinchId, s.pinchPos, s.pinchPos - before, TouchPhase::Moved}};
        }
        s.pinchIdleFrames = 0;
    } else if (s.pinchActive && !m.down) {
        // The wheel stopped: keep the pinch a few frames, then lift both fingers.
        Vector2 mirror = s.pinchAnchor * 2 - s.pinchPos;
        bool end = ++s.pinchIdleFrames > 10;
        TouchPhase ph = end ? TouchPhase::Ended : TouchPhase::Stationary;
        s.touches = {Touch{kMouseId, mirror, {}, ph}, Touch{kPinchId, s.pinchPos, {}, ph}};
        if (end) s.pinchActive = false;
    } else if (ctrlDrag) {
        if (!s.pinchActive) {
            s.pinchActive = true;
            s.pinchAnchor = m.lastPosition;
        }
        Vector2 mirror = s.pinchAnchor * 2 - m.position;
        s.touches.push_back(Touch{kPinchId, mirror, {}, s.touches.empty() ? TouchPhase::Began : TouchPhase::Moved});
    } else if (s.pinchActive && m.down) {
        s.pinchActive = false;
    }
    s.wheel = 0;

    for (auto it = s.fingers.begin(); it != s.fingers.end();) {
        s.touches.push_back(MakeTouch(s.fingerIds[it->first], it->second));
        if (!it->second.down) {
            s.fingerIds.erase(it->first);
            it = s.fingers.erase(it);
        } else {
            ClearEdges(it->second);
            ++it;
        }
    }
    ClearEdges(m);
}

void Input::Reset() {
    Vector2 screen = S().screen;
    S() = State{};
    S().screen = screen;
}

}  // namespace Platform
