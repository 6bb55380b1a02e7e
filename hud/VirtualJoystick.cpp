/*
 * Turns pointer positions into a direction and a strength from 0 to 1, moves the knob to match and
 * passes both to the selected human. Awake finds the two rects, and OnEnable schedules Measure,
 * whose result OnDrag divides by. Release recentres the knob and sends a zero vector if a drag had
 * been sent.
 */
#include "hud/VirtualJoystick.h"

#include <cmath>

#include "framework/TransformExtension.h"
#include "hud/HumanControll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "playfield/GameplayMgr.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
// The human is looked up at each send, so a change of selection takes effect with the next drag
// event.
void SendToHuman(Vector2 v, float magnitude) {
    GameplayMgr* field = GameplayMgr::Current();
    if (field) HumanControll(field->humanSelected.Get()).OnJoystickHold(v, magnitude);
}
}  // namespace

void VirtualJoystick::DescribeType(ComponentTypeBuilder<VirtualJoystick>& t) {
    t.Field("offset", &VirtualJoystick::offset);
}

void VirtualJoystick::Awake() {
    auto rect = [this](const Transform* parent, std::string_view name) -> RectTransform* {
        Transform* found = parent ? TransformExtension::FindTransformRecursive(parent, name) : nullptr;
        RectTransform* r = found ? RectOf(found->gameObject()) : nullptr;
        if (!r) Log::Error("VirtualJoystick: the layout has no \"" + std::string(name) + "\"");
        return r;
    };
    Background = rect(transform(), "Background");
    // Searched below the pad, so a missing \"Background\" logs an error for the knob too.
    Knob = rect(Background ? Background->transform() : nullptr, "Knob");
}

void VirtualJoystick::OnEnable() {
    // Skips when the size is known or a measurement is pending; the measured size is kept across
    // later enables.
    if (worldsizeJoyStick > 0 || Tweens::IsPlaying(measureTween_)) return;
    Ref<VirtualJoystick> self = this;
    measureTween_ = Tweens::Delay(
                        kMeasureDelay,
                        [self] {
                            if (VirtualJoystick* stick = self.Get()) stick->Measure();
                        },
                        TweenClock::Real)
                        .BindTo(this);
}

void VirtualJoystick::Measure() {
    RectTransform* pad = Background.Get();
    RectTransform* knob = Knob.Get();
    if (!pad || !knob) return;
    GameObject* g = knob->gameObject();
    // The knob is hidden while it is moved to the pad's edge and back. With the centre at x 200
    // and the edge at 260, the size becomes 60.
    g->SetActive(false);
    knob->SetAnchoredPosition({0, 0});
    float centre = knob->transform()->position().x;
    knob->SetAnchoredPosition({pad->size().x / 2, 0});
    float edge = knob->transform()->position().x;
    worldsizeJoyStick = std::fabs(edge - centre);
    knob->SetAnchoredPosition({0, 0});
    g->SetActive(true);
}

void VirtualJoystick::OnDrag(PointerEventData& e) {
    RectTransform* pad = Background.Get();
    // Unmeasured, a press has no direction: no division by a zero size.
    if (!pad || worldsizeJoyStick <= 0) return;
    Vector2 centre{pad->transform()->position().x, pad->transform()->position().y};
    Vector2 v = (e.position - centre) / worldsizeJoyStick;
    float length = v.Magnitude();
    // Limits the vector to the unit circle but keeps its direction. With a size of 60, a pointer
    // 30 right of the centre gives (0.5, 0) and length 0.5, and one 120 right gives (2, 0), cut to
    // (1, 0) and length 1.
    if (length > 1) {
        v = v / length;
        length = 1;
    }
    PointPosition = v;
    // Uses the pad's own width, not the measured one, because anchored positions are in layout
    // units.
    if (RectTransform* knob = Knob.Get()) knob->SetAnchoredPosition(v * (offset * pad->size().x * 0.5f));
    held_ = true;
    SendToHuman(v, length);
}

void VirtualJoystick::Release() {
    PointPosition = {0, 0};
    if (RectTransform* knob = Knob.Get()) knob->SetAnchoredPosition({0, 0});
    // A pointer up followed by an exit sends one stop, and a press ignored before the measurement
    // sends none.
    if (!held_) return;
    held_ = false;
    SendToHuman({0, 0}, 0);
}

}  // namespace Tumbleworks
