/*
 * Builds tweens from getters and setters and hands them to the current engine's manager. Value
 * tweens go through Lerp, which reads the start value when the tween begins and mixes it towards
 * the goal on each update. Transform tweens wrap member functions behind a Ref first, Path builds
 * its curve at the start, and Delay has nothing to drive at all. Without an engine the makers
 * return an empty handle and the controls do nothing or return 0 or false.
 */
#include "platform/tween/Tweens.h"

#include <cmath>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/CatmullRomPath.h"
#include "platform/tween/TweenManager.h"

namespace Platform {

namespace {

// These overloads give the distance that a speed-based tween divides by its speed.
float Distance(float a, float b) { return std::fabs(b - a); }
float Distance(Vector2 a, Vector2 b) { return Vector2::Distance(a, b); }
float Distance(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }
// For colours only the change in alpha counts as distance.
float Distance(Color a, Color b) { return std::fabs(b.a - a.a); }

// Not clamped, so an eased fraction above 1 carries past the goal: 10 to 20 at 1.08 gives 20.8.
template <class V>
V Mix(V a, V b, float f) {
    return a + (b - a) * f;
}
// Chosen over the template for colours, so Color needs no arithmetic operators of its own.
Color Mix(Color a, Color b, float f) {
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

TweenHandle Make(TweenTrack track, float duration, Object* target) {
    TweenManager* m = TweenManager::Current();
    if (!m) {
        Log::Warning("Tween not made: no engine");
        return {};
    }
    return m->Create(std::move(track), duration, target);
}

// From the value read at start to `to`. The start value lives in the track it belongs to.
template <class V>
TweenHandle Lerp(Object* target, std::function<V()> get, std::function<void(V)> set, V to, float duration) {
    if (!get || !set) return {};
    // Both closures need the same start value, and a std::function copies what it captures, so the
    // value lives behind a shared pointer.
    auto from = std::make_shared<V>();
    TweenTrack track{[from, get, to] {
                         *from = get();
                         return Distance(*from, to);
                     },
                     [from, set, to](float f) { set(Mix(*from, to, f)); }};
    return Make(std::move(track), duration, target);
}

// Getter and setter on a transform that do nothing once it is gone.
template <class V>
TweenHandle OnTransform(Transform* t, V (Transform::*get)() const, void (Transform::*set)(V), V to, float duration) {
    if (!t) return {};
    // The manager's target check does not cover this, as SetTarget may name another object while
    // the closures still point at the transform.
    Ref<Transform> ref(t);
    return Lerp<V>(
        t, [ref, get] { return ref ? (ref.Get()->*get)() : V{}; },
        [ref, set](V v) {
            if (ref) (ref.Get()->*set)(v);
        },
        to, duration);
}

// Reads the whole scale anew on each update and changes one axis, so a ScaleX and a ScaleY tween
// can run on the same transform together.
TweenHandle OnScaleAxis(Transform* t, int axis, float to, float duration) {
    if (!t) return {};
    Ref<Transform> ref(t);
    return Lerp<float>(
        t, [ref, axis] { return ref ? (axis == 0 ? ref->localScale().x : ref->localScale().y) : 0.0f; },
        [ref, axis](float v) {
            if (!ref) return;
            Vector3 s = ref->localScale();
            (axis == 0 ? s.x : s.y) = v;
            ref->SetLocalScale(s);
        },
        to, duration);
}

// Angle from the x axis, between -180 and 180: (0, 1) gives 90.
float Degrees(Vector2 v) { return ToDegrees(std::atan2(v.y, v.x)); }

}  // namespace

TweenHandle Tweens::Delay(float seconds, std::function<void()> callback, TweenClock clock) {
    TweenHandle h = Make({}, seconds, nullptr);
    // The wait is the duration, not the tween's delay, so it repeats with every loop: 0.5 seconds
    // with 3 loops calls back at 0.5, 1 and 1.5.
    h.SetEase(Ease::Linear).SetClock(clock).OnLoop(std::move(callback));
    return h;
}

TweenHandle Tweens::Move(Transform* t, Vector3 to, float duration) {
    return OnTransform<Vector3>(t, &Transform::position, &Transform::SetPosition, to, duration);
}
TweenHandle Tweens::MoveLocal(Transform* t, Vector3 to, float duration) {
    return OnTransform<Vector3>(t, &Transform::localPosition, &Transform::SetLocalPosition, to, duration);
}
// The angle is mixed as a plain number, with no search for the shorter way: read as 350, it turns
// back through 340 degrees to reach 10.
TweenHandle Tweens::RotateLocal(Transform* t, float zDegrees, float duration) {
    return OnTransform<float>(t, &Transform::localRotationZ, &Transform::SetLocalRotationZ, zDegrees, duration);
}
// All three axes take the value, z included.
TweenHandle Tweens::Scale(Transform* t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }
TweenHandle Tweens::Scale(Transform* t, Vector3 to, float duration) {
    return OnTransform<Vector3>(t, &Transform::localScale, &Transform::SetLocalScale, to, duration);
}
TweenHandle Tweens::ScaleX(Transform* t, float to, float duration) { return OnScaleAxis(t, 0, to, duration); }
TweenHandle Tweens::ScaleY(Transform* t, float to, float duration) { return OnScaleAxis(t, 1, to, duration); }

// All four channels move, so `to` must carry the current alpha if that is to stay.
TweenHandle Tweens::Tint(Object* target, Getter<Color> get, Setter<Color> set, Color to, float duration) {
    return Lerp<Color>(target, std::move(get), std::move(set), to, duration);
}
TweenHandle Tweens::Fade(Object* target, Getter<Color> get, Setter<Color> set, float alpha, float duration) {
    // Checked here because the lambdas below are never empty themselves, so the test in Lerp would
    // not notice a missing accessor. The other makers that wrap accessors do the same.
    if (!get || !set) return {};
    // Only alpha moves; the colour channels follow whatever the accessor holds meanwhile.
    return Lerp<float>(
        target, [get] { return get().a; },
        [get, set](float a) {
            Color c = get();
            c.a = a;
            set(c);
        },
        alpha, duration);
}
TweenHandle Tweens::AnchoredPosition(Object* target, Getter<Vector2> get, Setter<Vector2> set, Vector2 to,
                                     float duration) {
    return Lerp<Vector2>(target, std::move(get), std::move(set), to, duration);
}
TweenHandle Tweens::AnchoredX(Object* target, Getter<Vector2> get, Setter<Vector2> set, float x, float duration) {
    if (!get || !set) return {};
    return Lerp<float>(
        target, [get] { return get().x; },
        [get, set](float v) {
            // Read anew each time, so y stays as other code has left it.
            Vector2 p = get();
            p.x = v;
            set(p);
        },
        x, duration);
}

TweenHandle Tweens::Value(Object* target, Getter<float> get, Setter<float> set, float to, float duration) {
    return Lerp<float>(target, std::move(get), std::move(set), to, duration);
}
// Runs in float and rounds to the nearest whole number, halves away from zero: 0 to 10 at 0.25 is
// 2.5 and sets 3. Float holds every whole number exactly only up to 16,777,216, so larger values
// may be off.
TweenHandle Tweens::Value(Object* target, Getter<int> get, Setter<int> set, int to, float duration) {
    if (!get || !set) return {};
    return Lerp<float>(
        target, [get] { return static_cast<float>(get()); }, [set](float v) { set(static_cast<int>(std::lround(v))); },
        static_cast<float>(to), duration);
}
TweenHandle Tweens::Value(Object* target, Getter<Vector2> get, Setter<Vector2> set, Vector2 to, float duration) {
    return Lerp<Vector2>(target, std::move(get), std::move(set), to, duration);
}
TweenHandle Tweens::Value(Object* target, Getter<Vector3> get, Setter<Vector3> set, Vector3 to, float duration) {
    return Lerp<Vector3>(target, std::move(get), std::move(set), to, duration);
}
// The start is the given number, not one read later. With no target, the tween is out of reach of
// kill and pause by target until SetTarget is called.
TweenHandle Tweens::Float(float from, float to, float duration, Setter<float> onValue) {
    if (!onValue) return {};
    return Lerp<float>(
        nullptr, [from] { return from; }, std::move(onValue), to, duration);
}
TweenHandle Tweens::Int(int from, int to, float duration, Setter<int> onValue) {
    if (!onValue) return {};
    return Value(
        nullptr, [from] { return from; }, std::move(onValue), to, duration);
}

TweenHandle Tweens::Path(Transform* t, std::vector<Vector2> waypoints, float duration, PathLook look) {
    if (!t) return {};
    Ref<Transform> ref(t);
    return Path(
        t, [ref] { return ref ? Vector2(ref->position()) : Vector2{}; },
        [ref](Vector2 p) {
            // z is read on each update, so other code may change it during the move.
            if (ref) ref->SetPosition({p.x, p.y, ref->position().z});
        },
        [ref](float z) {
            if (ref) ref->SetRotationZ(z);
        },
        std::move(waypoints), duration, look);
}

TweenHandle Tweens::Path(Object* target, Getter<Vector2> get, Setter<Vector2> set, Setter<float> rotate,
                         std::vector<Vector2> waypoints, float duration, PathLook look) {
    if (!get || !set || waypoints.empty()) return {};
    // The curve can only be built at the start, once the first point is known, but both closures
    // must share its place already; hence a shared pointer to a pointer that begins empty.
    auto path = std::make_shared<std::unique_ptr<CatmullRomPath>>();
    // Taken off the angle of travel, so the forward axis and not the x axis points along the path:
    // with forward (0, 1) this is 90, and moving along +x sets -90.
    float turn = Degrees(look.forward);
    // A forward axis of zero length has no angle, so it switches turning off.
    bool turns = look.enabled && rotate && look.forward.SqrMagnitude() > 0;
    TweenTrack track{[path, get, points = std::move(waypoints)] {
                         // The position at the start becomes the first point, so even a single
                         // waypoint gives a curve of two points.
                         std::vector<Vector2> all{get()};
                         all.insert(all.end(), points.begin(), points.end());
                         *path = std::make_unique<CatmullRomPath>(all);
                         return (*path)->length();
                     },
                     [path, set, rotate, turns, turn](float f) {
                         // A failed start is not tried again when a looping sequence replays the
                         // tween, so the curve can be missing here.
                         if (!*path) return;
                         set((*path)->PointAt(f));
                         Vector2 d = (*path)->DirectionAt(f);
                         // A path without length has no direction, and the angle is then left as
                         // it was.
                         if (turns && d.SqrMagnitude() > 0) rotate(Degrees(d) - turn);
                     }};
    return Make(std::move(track), duration, target);
}

SequenceHandle Tweens::Sequence() {
    TweenManager* m = TweenManager::Current();
    return m ? m->CreateSequence() : SequenceHandle{};
}

void Tweens::Kill(TweenHandle h) {
    if (TweenManager* m = TweenManager::Current()) m->Kill(h);
}
// The count includes tweens appended to sequences.
int Tweens::Kill(const Object* target) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillTarget(target) : 0;
}
int Tweens::Pause(const Object* target) {
    TweenManager* m = TweenManager::Current();
    return m ? m->SetPausedTarget(target, true) : 0;
}
// Pausing leaves the elapsed time alone, so the tweens go on from where they stood.
int Tweens::Resume(const Object* target) {
    TweenManager* m = TweenManager::Current();
    return m ? m->SetPausedTarget(target, false) : 0;
}
void Tweens::Pause(TweenHandle h) {
    if (TweenManager* m = TweenManager::Current())
        if (TweenData* t = m->Resolve(h)) t->paused = true;
}
void Tweens::Resume(TweenHandle h) {
    if (TweenManager* m = TweenManager::Current())
        if (TweenData* t = m->Resolve(h)) t->paused = false;
}
bool Tweens::IsPlaying(TweenHandle h) {
    TweenManager* m = TweenManager::Current();
    return m && m->IsPlaying(h);
}
// Paused tweens do not count, so false does not mean that the target has no tweens left.
bool Tweens::IsTweening(const Object* target) {
    TweenManager* m = TweenManager::Current();
    return m && m->IsTweening(target);
}
void Tweens::SetCapacity(int tweens, int sequences) {
    if (TweenManager* m = TweenManager::Current()) m->SetCapacity(tweens, sequences);
}

}  // namespace Platform
