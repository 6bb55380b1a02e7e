#pragma once
#include <functional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/tween/TweenHandle.h"

namespace Platform {

class Object;
class Transform;

/// Which way a path tween turns its target: the forward axis (in the target's own frame) is
/// kept along the direction of travel, turning about z only.
struct PathLook {
    bool enabled = false;
    Vector2 forward = Vector2::Right();
};

/// Making and controlling tweens on the current engine. Every maker returns a handle to set
/// ease, delay, loops, clock and callbacks on; start values are read when the tween starts.
///
///   Tweens::Move(transform(), {2, 0, 0}, 0.5f).SetEase(Ease::InSine).OnComplete([] { ... });
///   Tweens::Delay(0.1f, [] { ... }).SetLoops(-1).OnUpdate([] { ... }).BindTo(this);
class Tweens {
public:
    template <class T>
    using Getter = std::function<T()>;
    template <class T>
    using Setter = std::function<void(T)>;

    /// Calls back after the delay (at the end of every run when looped); no target.
    static TweenHandle Delay(float seconds, std::function<void()> callback, TweenClock clock = TweenClock::Scaled);

    static TweenHandle Move(Transform* t, Vector3 to, float duration);
    static TweenHandle MoveLocal(Transform* t, Vector3 to, float duration);
    /// Local z angle, unwrapped: 0 to 720 turns twice.
    static TweenHandle RotateLocal(Transform* t, float zDegrees, float duration);
    static TweenHandle Scale(Transform* t, float to, float duration);
    static TweenHandle Scale(Transform* t, Vector3 to, float duration);
    static TweenHandle ScaleX(Transform* t, float to, float duration);
    static TweenHandle ScaleY(Transform* t, float to, float duration);

    /// Colour and alpha through the renderer's or image's own accessors; target is that component.
    static TweenHandle Tint(Object* target, Getter<Color> get, Setter<Color> set, Color to, float duration);
    static TweenHandle Fade(Object* target, Getter<Color> get, Setter<Color> set, float alpha, float duration);
    /// A UI rect's anchored position (or its x alone) through its accessors.
    static TweenHandle AnchoredPosition(Object* target, Getter<Vector2> get, Setter<Vector2> set, Vector2 to,
                                        float duration);
    static TweenHandle AnchoredX(Object* target, Getter<Vector2> get, Setter<Vector2> set, float x, float duration);

    /// Any value through a getter and setter; target may be null.
    static TweenHandle Value(Object* target, Getter<float> get, Setter<float> set, float to, float duration);
    static TweenHandle Value(Object* target, Getter<int> get, Setter<int> set, int to, float duration);
    static TweenHandle Value(Object* target, Getter<Vector2> get, Setter<Vector2> set, Vector2 to, float duration);
    static TweenHandle Value(Object* target, Getter<Vector3> get, Setter<Vector3> set, Vector3 to, float duration);
    /// A number from one value to another, handed to onValue every advance.
    static TweenHandle Float(float from, float to, float duration, Setter<float> onValue);
    static TweenHandle Int(int from, int to, float duration, Setter<int> onValue);

    /// Along a Catmull-Rom curve from the current world position through the waypoints, at
    /// constant speed (SetSpeedBased for a speed); z is kept.
    static TweenHandle Path(Transform* t, std::vector<Vector2> waypoints, float duration, PathLook look = {});
    /// The same on anything with a position (a body, say); rotate may be null without look.
    static TweenHandle Path(Object* target, Getter<Vector2> get, Setter<Vector2> set, Setter<float> rotate,
                            std::vector<Vector2> waypoints, float duration, PathLook look = {});

    static SequenceHandle Sequence();

    /// Ends the tween without completing it; stale handles are ignored.
    static void Kill(TweenHandle h);
    /// Ends every tween of the target without completing; returns how many.
    static int Kill(const Object* target);
    static int Pause(const Object* target);
    static int Resume(const Object* target);
    static void Pause(TweenHandle h);
    static void Resume(TweenHandle h);
    /// Live and not paused.
    static bool IsPlaying(TweenHandle h);
    static bool IsTweening(const Object* target);
    /// Room for that many tweens and sequences (a hint).
    static void SetCapacity(int tweens, int sequences);
};

}  // namespace Platform
