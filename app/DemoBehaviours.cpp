// Behaviours of the demonstration scene, placed by content/Resources/Demo/DemoScene.json.
#include "app/DemoBehaviours.h"

#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Routines.h"
#include "platform/tween/Tweens.h"

using namespace Platform;

namespace {

/// Moves in a straight line, turns, and bounces off the camera's edges.
class DemoBouncer : public Behaviour {
public:
    // Publishes the fields by name, so that a scene template can replace the defaults below.
    static void DescribeType(ComponentTypeBuilder<DemoBouncer>& t) {
        t.Field("velocity", &DemoBouncer::velocity);
        t.Field("spin", &DemoBouncer::spin);
    }
    Vector2 velocity{1, 1};
    float spin = 45;
    void Update() override {
        Camera* cam = Camera::main();
        auto* sr = gameObject()->GetComponent<SpriteRenderer>();
        // The bounce needs both the camera's view and the sprite's bounds, so without either the
        // object stays where it is.
        if (!cam || !sr) return;
        float dt = Time::deltaTime();
        transform()->Translate(Vector3(velocity * dt));
        transform()->Rotate(spin * dt);
        Rect view = cam->worldRect(), b = sr->bounds();
        // Turns back only while still moving outwards. With the view's left edge at -8, a sprite
        // edge at -8.1 and velocity -1, the velocity becomes 1; if the next frame still finds it
        // outside, the sign check prevents a second flip that would trap it there.
        if ((b.x < view.x && velocity.x < 0) || (b.x + b.width > view.x + view.width && velocity.x > 0))
            velocity.x = -velocity.x;
        // The lower limit lies 0.6 units above the bottom of the view, unlike the other three
        // edges.
        if ((b.y < view.y + 0.6f && velocity.y < 0) || (b.y + b.height > view.y + view.height && velocity.y > 0))
            velocity.y = -velocity.y;
    }
};

/// Hops between two points forever: a timed routine that waits, then starts a move tween.
class DemoHopper : public Behaviour {
public:
    static void DescribeType(ComponentTypeBuilder<DemoHopper>& t) {
        t.Field("offset", &DemoHopper::offset);
        t.Field("pause", &DemoHopper::pause);
        t.Field("duration", &DemoHopper::duration);
    }
    Vector2 offset{2, 0};
    float pause = 0.4f;
    float duration = 0.8f;
    void Start() override {
        // The starting place is kept because both ends of the hop are computed from it.
        home_ = transform()->position();
        Routines::Start(this, ieHop());
    }

private:
    // One hop takes pause plus duration, 0.4 + 0.8 = 1.2 s with the defaults, so out and back
    // takes 2.4 s.
    Routine ieHop() {
        bool out = true;
        while (true) {
            co_await WaitForSeconds(pause);
            // Measured from home_ rather than from the current position, so small errors do not
            // add up over many hops.
            Vector3 to = out ? home_ + Vector3(offset) : home_;
            Tweens::Move(transform(), to, duration).SetEase(Ease::InOutSine).SetTarget(transform());
            // Waits as long as the tween lasts, so the next move is not started while this one is
            // meant to be running.
            co_await WaitForSeconds(duration);
            out = !out;
        }
    }
    Vector3 home_;
};

/// Pulses its size with an endless tween loop.
class DemoPulser : public Behaviour {
public:
    static void DescribeType(ComponentTypeBuilder<DemoPulser>& t) {
        t.Field("scale", &DemoPulser::scale);
        t.Field("period", &DemoPulser::period);
    }
    float scale = 1.3f;
    float period = 0.6f;
    void Start() override {
        // A loop count of -1 repeats without end, so one call at the start is enough and no Update
        // is needed.
        Tweens::Scale(transform(), scale, period).SetEase(Ease::InOutSine).SetLoops(-1).SetTarget(transform());
    }
};

/// Sits under the pointer; a ring shows while the button is held.
class DemoFollowPointer : public Behaviour {
public:
    void Update() override {
        Camera* cam = Camera::main();
        if (!cam) return;
        Vector3 world = cam->ScreenToWorldPoint(Vector3(Input::mousePosition()));
        // Only x and y of the converted point are used for the object; its z is set to 0, whatever
        // depth the conversion returns.
        transform()->SetPosition({world.x, world.y, 0});
        if (Input::GetMouseButton()) DebugDraw::Circle(world, 0.5f, Color{1, 1, 0.3f, 1}, 3);
    }
};

}  // namespace

void RegisterDemoTypes() {
    // Makes repeated calls harmless to the registry: the second and later ones return at once.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterRenderTypes();
    RegisterComponentType<DemoBouncer>("DemoBouncer");
    RegisterComponentType<DemoHopper>("DemoHopper");
    RegisterComponentType<DemoPulser>("DemoPulser");
    RegisterComponentType<DemoFollowPointer>("DemoFollowPointer");
}
