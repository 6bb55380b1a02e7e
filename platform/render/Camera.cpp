/*
 * Maps points between world, viewport and screen space for an orthographic view, and keeps the
 * list of enabled cameras. World and viewport points are related through worldRect, viewport and
 * screen points through the output's pixel size, and the world to screen conversions chain the
 * two. The output is the target texture when one is set, else the screen, so changing the target
 * also changes the aspect and the visible width.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"

namespace Platform {

namespace {
// A target is a texture on the device: its side is capped like a decoded image's.
constexpr int kMaxTargetSide = 4096;

// Holds plain pointers in the order cameras were enabled. Being a local static, it is built on
// first use, whatever the order of static initialisation.
std::vector<Camera*>& Live() {
    static std::vector<Camera*> v;
    return v;
}
}  // namespace

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
float Camera::pixelsPerUnit() const {
    // Uses the same lower limit on the size as worldRect, so the scale and the rectangle agree and
    // the divisor stays above zero. A height of 1080 with size 5 gives 1080 / 10 = 108.
    return static_cast<float>(pixelHeight()) / (2.0f * std::max(orthographicSize, 1e-4f));
}

Rect Camera::worldRect() const {
    Vector3 p = transform()->position();
    // The size is half the height: size 5 at an aspect of 2 gives w = 10, a rectangle 20 wide and
    // 10 high.
    float h = std::max(orthographicSize, 1e-4f), w = h * aspect();
    return {p.x - w, p.y - h, 2 * w, 2 * h};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Rect r = worldRect();
    // z is an offset from the camera in world units, not scaled to 0..1; ViewportToWorldPoint adds
    // it back.
    return {(world.x - r.x) / r.width, (world.y - r.y) / r.height, world.z - transform()->position().z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Rect r = worldRect();
    // With the camera at z = -10, v.z must be 10 to land on the plane z = 0; a v.z of 0 stays at
    // the camera's own z.
    return {r.x + v.x * r.width, r.y + v.y * r.height, transform()->position().z + v.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Camera* Camera::main() {
    auto& live = Live();
    for (Camera* c : live)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    // Without a tagged camera, the one enabled longest ago wins; disabling and enabling a camera
    // again moves it to the back.
    return live.empty() ? nullptr : live.front();
}

// This is the live list itself, so enabling or disabling a camera during a loop over it
// invalidates the iterators.
const std::vector<Camera*>& Camera::All() { return Live(); }
void Camera::OnEnable() { Live().push_back(this); }
void Camera::OnDisable() { std::erase(Live(), this); }

void Camera::DescribeType(ComponentTypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("clearBackground", &Camera::clearBackground);
    t.Field("cullingMask", &Camera::cullingMask);
    t.Field("depth", &Camera::depth);
    // {"width": w, "height": h} gives the camera a target of its own; null draws to the screen.
    t.Property<nlohmann::json>(
        "targetTexture",
        [](const Camera& c) {
            if (!c.targetTexture) return nlohmann::json();
            return nlohmann::json{{"width", c.targetTexture->width()}, {"height", c.targetTexture->height()}};
        },
        [](Camera& c, const nlohmann::json& j) {
            if (j.is_null()) {
                c.targetTexture = nullptr;
                return;
            }
            // Both sizes are read and checked before the target is replaced, so a missing key or a
            // bad size throws and leaves the old target in place.
            int w = j.at("width").get<int>(), h = j.at("height").get<int>();
            if (w < 1 || h < 1 || w > kMaxTargetSide || h > kMaxTargetSide)
                throw std::invalid_argument("targetTexture: size out of range");
            // Each non-null assignment makes a new texture, even at an unchanged size; other
            // holders of the old one keep it alive.
            c.targetTexture = std::make_shared<RenderTexture>(w, h, c.gameObject() ? c.gameObject()->name : "");
        });
    t.Property<bool>(
        "enabled", [](const Camera& c) { return c.enabled(); }, [](Camera& c, const bool& v) { c.SetEnabled(v); });
}

}  // namespace Platform
