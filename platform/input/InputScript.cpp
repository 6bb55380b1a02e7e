/*
 * Parses a text script of timed input into events, then replays them frame by frame, mostly as SDL
 * events. Load reads the file and hands its text to Parse, which checks it line by line and sorts
 * the events by frame. The player walks that sorted list once: OnInput gives the due events to
 * Play, which puts most of them on a backlog that Feed empties into SDL's queue. A step SDL has no
 * room for stays at the front, so the steps behind it wait too.
 */
#include "platform/input/InputScript.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Invariant.h"
#include "platform/input/Input.h"

namespace Platform {

namespace {

constexpr size_t kMaxScriptBytes = 4 << 20;
constexpr int kMaxFrame = 100000000;

// Splits on any white space, so tabs and repeated blanks count as one separator; a blank line
// gives an empty list.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Takes digits only, so a sign, a point or a blank is refused. The ten-character limit keeps atoll
// from overflowing: the largest input, 9999999999, fits a long long and is then refused by the
// range check. out is written only on success.
bool ParseWhole(const std::string& s, int min, int max, int& out) {
    if (s.empty() || s.size() > 10) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    long long v = std::atoll(s.c_str());
    if (v < min || v > max) return false;
    out = static_cast<int>(v);
    return true;
}

// The key name after "key": one word, or text in double quotes ("Left Shift").
bool KeyName(std::string_view line, std::string& out) {
    // The first "key" is the verb itself, because Parse has already checked that the word before
    // it is all digits.
    size_t at = line.find("key");
    if (at == std::string_view::npos) return false;
    std::string_view rest = Invariant::Trim(line.substr(at + 3));
    if (!rest.empty() && rest.front() == '"') {
        // Three characters is the shortest quoted name: a lone quote and an empty pair are both
        // refused.
        if (rest.size() < 3 || rest.back() != '"') return false;
        rest = rest.substr(1, rest.size() - 2);
        if (rest.find('"') != std::string_view::npos) return false;
        out.assign(rest);
        return true;
    }
    if (rest.empty() || rest.find_first_of(" \t") != std::string_view::npos) return false;
    out.assign(rest);
    return true;
}

// Both ends are allowed: with a width of 1100, 0 and 1100 pass and 1100.5 is refused.
bool ParseCoord(const std::string& s, float max, float& out) {
    auto v = Invariant::ParseDouble(s);
    if (!v || !std::isfinite(*v) || *v < 0 || *v > max) return false;
    out = static_cast<float>(*v);
    return true;
}

}  // namespace

// All or nothing: out is emptied first and again on a bad line, so a caller never gets half a
// script. error is written only on failure.
bool InputScript::Parse(std::string_view text, float width, float height, std::vector<InputScriptEvent>& out,
                        std::string& error) {
    out.clear();
    int lineNo = 0;
    size_t pos = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;  // a byte-order mark some editors write
    // The bound includes text.size() so that empty text, or text ending in a newline, still gives
    // one last empty line; the breaks on end == text.size() are what stop the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Words would drop the carriage return as white space, but KeyName works on the line
        // itself.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto w = Words(line);
        if (w.empty() || w[0][0] == '#') {
            if (end == text.size()) break;
            continue;
        }
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            out.clear();
            return false;
        };
        InputScriptEvent e;
        e.line = lineNo;
        if (!ParseWhole(w[0], 0, kMaxFrame, e.frame)) return fail("the frame is not a whole number: " + w[0]);
        if (w.size() < 2) return fail("no event after the frame");
        const std::string& verb = w[1];
        static const std::pair<const char*, InputScriptEvent::Kind> kPointer[] = {
            {"down", InputScriptEvent::Kind::Down},
            {"move", InputScriptEvent::Kind::Move},
            {"up", InputScriptEvent::Kind::Up},
            {"cancel", InputScriptEvent::Kind::Cancel},
        };
        auto pointer =
            std::find_if(std::begin(kPointer), std::end(kPointer), [&](const auto& p) { return verb == p.first; });
        if (pointer != std::end(kPointer)) {
            e.kind = pointer->second;
            if (w.size() != 5) return fail(verb + " wants <finger> <x> <y>");
            if (!ParseWhole(w[2], 0, kMaxFinger, e.finger))
                return fail("the finger is not 0 to " + std::to_string(kMaxFinger) + ": " + w[2]);
            if (!ParseCoord(w[3], width, e.x)) return fail("x is not a number within the window: " + w[3]);
            if (!ParseCoord(w[4], height, e.y)) return fail("y is not a number within the window: " + w[4]);
        } else if (verb == "key") {
            e.kind = InputScriptEvent::Kind::Key;
            std::string name;
            if (!KeyName(line, name)) return fail("key wants one key name (in double quotes when it has spaces)");
            e.keycode = SDL_GetKeyFromName(name.c_str());
            // An unknown name stops the script here, before anything is played.
            if (e.keycode == SDLK_UNKNOWN) return fail("unknown key name: " + name);
        } else if (verb == "screenshot") {
            e.kind = InputScriptEvent::Kind::Screenshot;
            if (w.size() != 3) return fail("screenshot wants one file name (no spaces)");
            e.file = w[2];
        } else if (verb == "text") {
            e.kind = InputScriptEvent::Kind::Text;
            if (w.size() < 3) return fail("text wants the text to type");
            for (size_t i = 2; i < w.size(); ++i) e.file += (i > 2 ? " " : "") + w[i];
        } else if (verb == "wait-net") {
            e.kind = InputScriptEvent::Kind::WaitNet;
            if (w.size() != 2) return fail("wait-net takes nothing more");
        } else {
            return fail("unknown event: " + verb);
        }
        out.push_back(std::move(e));
        if (end == text.size()) break;
    }
    // Stable, so events of the same frame keep their order in the script: a down written before an
    // up stays before it. The player relies on this sorting, as it stops at the first event that
    // is not due.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::Load(const std::string& path, float width, float height, std::vector<InputScriptEvent>& out,
                       std::string& error) {
    // Opening a FIFO would wait for a writer and a folder reads as an empty script.
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    // A missing file passes this check on purpose and gets the "cannot read" message below.
    if (!ec && status.type() != std::filesystem::file_type::regular &&
        status.type() != std::filesystem::file_type::not_found) {
        error = "the input script " + path + " is not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the input script " + path;
        return false;
    }
    std::string text;
    char buf[65536];
    // The last block usually comes up short, which makes read fail although bytes arrived; the
    // gcount test keeps them. The size is checked after each block, so at most one buffer beyond
    // the limit is held.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxScriptBytes) {
            error = "the input script " + path + " is larger than 4 MB";
            return false;
        }
    }
    if (!Parse(text, width, height, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

InputScriptPlayer::InputScriptPlayer(std::vector<InputScriptEvent> events, float openWidth, float openHeight,
                                     SDL_Window* window)
    : events_(std::move(events)), openWidth_(openWidth), openHeight_(openHeight), window_(window) {
    if (Engine::Exists()) Engine::Get().AddSystem(this);
}

InputScriptPlayer::~InputScriptPlayer() {
    // Asked again rather than remembered, since the engine may be gone before the player is.
    if (Engine::Exists()) Engine::Get().RemoveSystem(this);
}

std::vector<std::string> InputScriptPlayer::TakeScreenshots() { return std::exchange(screenshots_, {}); }

// Call once a frame: frame_ starts at -1, so the first call plays frame 0. Releases are queued
// before new events, so a key scripted at frames 10 and 11 goes down, up, then down again.
// Screenshot requests not taken since the last call are dropped.
void InputScriptPlayer::OnInput() {
    ++frame_;
    screenshots_.clear();
    for (int code : releaseKeys_) {
        SDL_Event up{};
        up.type = SDL_KEYUP;
        up.key.state = SDL_RELEASED;
        up.key.keysym.sym = code;
        Queue(up);
    }
    // Must be emptied before Feed runs, because Feed fills it with the presses to release next
    // frame.
    releaseKeys_.clear();
    while (next_ < events_.size() && events_[next_].frame <= frame_) Play(events_[next_++]);
    Feed();
}

void InputScriptPlayer::Queue(const SDL_Event& ev) {
    Step step;
    step.isSdl = true;
    step.sdl = std::make_unique<SDL_Event>(ev);
    backlog_.push_back(std::move(step));
}

void InputScriptPlayer::Feed() {
    using Kind = InputScriptEvent::Kind;
    while (!backlog_.empty()) {
        Step& step = backlog_.front();
        if (step.isSdl) {
            // Negative when the queue is full; 0 is an event a filter dropped, which is delivered.
            if (SDL_PushEvent(step.sdl.get()) < 0) return;
            // Noted only once SDL has accepted the press, so a press held back by a full queue is
            // not released before it happens.
            if (step.sdl->type == SDL_KEYDOWN) releaseKeys_.push_back(step.sdl->key.keysym.sym);
        } else if (step.script.kind == Kind::Screenshot) {
            screenshots_.push_back(step.script.file);
        } else {
            // Script points count y from the top and Input from the bottom: on a screen 600 high,
            // y 100 becomes 500. For finger 0, CancelAll ends every held touch, not just the
            // mouse.
            const InputScriptEvent& e = step.script;
            // SDL has no cancel event; a lost focus is how the mouse is cancelled.
            if (e.finger == 0) Input::CancelAll();
            else Input::FeedFinger(e.finger, TouchPhase::Canceled, {e.x, Input::screenSize().y - e.y});
        }
        backlog_.pop_front();
    }
}

void InputScriptPlayer::Play(const InputScriptEvent& e) {
    using Kind = InputScriptEvent::Kind;
    // These wait in the backlog so that they keep their place among the SDL events around them.
    if (e.kind == Kind::Screenshot || e.kind == Kind::Cancel) {
        Step step;
        step.script = e;
        backlog_.push_back(std::move(step));
        return;
    }
    if (e.kind == Kind::WaitNet) {
        // Unlike the screenshot list, this flag is not cleared by the next frame; it stays set
        // until TakeWaitNet reads it.
        waitNet_ = true;
        return;
    }
    if (e.kind == Kind::Text) {
        Input::FeedText(e.file);
        return;
    }
    if (e.kind == Kind::Key) {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.state = SDL_PRESSED;
        down.key.keysym.sym = e.keycode;
        Queue(down);
        return;
    }
    // Only Down, Move and Up get this far.
    SDL_Event ev{};
    if (e.finger == 0) {
        // The mouse, in window points.
        float sx = 1, sy = 1;
        if (window_) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_, &ww, &wh);
            // Scales from the opening size to the present one: opened 1100 wide and now 2200, x
            // 100 becomes 200. Without a window, or with an empty one, points pass unscaled.
            if (ww > 0 && wh > 0) sx = ww / openWidth_, sy = wh / openHeight_;
        }
        int x = static_cast<int>(std::lround(e.x * sx)), y = static_cast<int>(std::lround(e.y * sy));
        if (e.kind == Kind::Move) {
            ev.type = SDL_MOUSEMOTION;
            ev.motion.x = x;
            ev.motion.y = y;
            ev.motion.state = SDL_BUTTON_LMASK;
        } else {
            ev.type = e.kind == Kind::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.state = e.kind == Kind::Down ? SDL_PRESSED : SDL_RELEASED;
            ev.button.clicks = 1;
            ev.button.x = x;
            ev.button.y = y;
        }
    } else {
        ev.type = e.kind == Kind::Down ? SDL_FINGERDOWN : e.kind == Kind::Up ? SDL_FINGERUP : SDL_FINGERMOTION;
        ev.tfinger.fingerId = e.finger;
        // SDL gives finger positions as fractions of the window, so the present size is not
        // needed: x 550 of 1100 is 0.5.
        ev.tfinger.x = e.x / openWidth_;
        ev.tfinger.y = e.y / openHeight_;
        ev.tfinger.pressure = 1;
    }
    Queue(ev);
}

}  // namespace Platform
