/*
 * Searches the transform tree by name or path, changes single members of a placement, and turns
 * objects towards a target. The member-wise setters read the current value, pass each member
 * through Keep and write the whole vector back. The 2D look-at forms compute one z angle, while
 * the 3D forms go through EulerFromTo, which builds a rotation matrix and reads the angles out of
 * it. The searches accept a null start and return null; the placement and look-at methods need a
 * valid transform.
 */
#include "framework/TransformExtension.h"

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"

namespace VexaFramework {

using Platform::Transform;
using Platform::Vector2;
using Platform::Vector3;

// A null object ends up here as a missing child. An empty action is refused with the same log
// line, so no listener is added that cannot be called.
bool TransformExtension::AddOnClickEventToButton(const Platform::Transform* object, std::string_view name,
                                                 std::function<void()> action) {
    Platform::Transform* child = FindTransformRecursive(object, name);
    auto* button = child ? child->gameObject()->GetComponent<Platform::Button>() : nullptr;
    if (!button || !action) {
        Platform::Log::Error("AddOnClickEventToButton: no button \"" + std::string(name) + "\"");
        return false;
    }
    button->onClick.AddListener(std::move(action));
    return true;
}

// NaN is unequal even to itself, so the marker has to be tested with isnan; a comparison would not
// find it.
float TransformExtension::Keep(float current, float arg) { return std::isnan(arg) ? current : arg; }

Transform* TransformExtension::FindTransformRecursive(const Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    const int n = parent->childCount();
    // The direct children are all tested before any subtree is entered. This is not a search level
    // by level: below the first child, a deep match is returned before a shallower one under the
    // second child.
    for (int i = 0; i < n; ++i)
        if (Transform* c = parent->GetChild(i); c->gameObject()->name == name) return c;
    for (int i = 0; i < n; ++i)
        if (Transform* found = FindTransformRecursive(parent->GetChild(i), name)) return found;
    return nullptr;
}

// "a/b" looks for a child "a", then for "b" among that child's children. Among siblings of equal
// name the first is followed, with no return to the others if the path fails below it. A leading,
// trailing or doubled slash makes an empty step, which matches only a child with an empty name.
Transform* TransformExtension::FindTransformWithPath(const Transform* parent, std::string_view path) {
    const Transform* at = parent;
    while (at) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        const Transform* next = nullptr;
        for (int i = 0; i < at->childCount() && !next; ++i)
            if (at->GetChild(i)->gameObject()->name == step) next = at->GetChild(i);
        if (!next) return nullptr;
        if (slash == std::string_view::npos) return const_cast<Transform*>(next);
        at = next;
        path.remove_prefix(slash + 1);
    }
    return nullptr;
}

Transform* TransformExtension::FindParentRecursive(const Transform* object, std::string_view name) {
    for (Transform* p = object ? object->parent() : nullptr; p; p = p->parent())
        if (p->gameObject()->name == name) return p;
    return nullptr;
}

void TransformExtension::ChangeLayerChilds(Transform* object, int layer) {
    if (object) object->gameObject()->SetLayerRecursively(layer);
}

void TransformExtension::ClearChilds(Transform* object) {
    if (!object) return;
    // Counting down keeps the remaining indices valid whether or not a destroyed child leaves the
    // list at once.
    for (int i = object->childCount() - 1; i >= 0; --i)
        Platform::Engine::Get().Destroy(object->GetChild(i)->gameObject());
}

void TransformExtension::ChangePosition(Transform* t, float x, float y, float z) {
    Vector3 p = t->position();
    t->SetPosition({Keep(p.x, x), Keep(p.y, y), Keep(p.z, z)});
}

void TransformExtension::ChangeLocalPosition(Transform* t, float x, float y, float z) {
    Vector3 p = t->localPosition();
    t->SetLocalPosition({Keep(p.x, x), Keep(p.y, y), Keep(p.z, z)});
}

void TransformExtension::ChangeEulerAngle(Transform* t, float x, float y, float z) {
    Vector3 e = t->eulerAngles();
    t->SetEulerAngles({Keep(e.x, x), Keep(e.y, y), Keep(e.z, z)});
}

void TransformExtension::ChangeLocalEulerAngle(Transform* t, float x, float y, float z) {
    Vector3 e = t->localEulerAngles();
    t->SetLocalEulerAngles({Keep(e.x, x), Keep(e.y, y), Keep(e.z, z)});
}

void TransformExtension::ChangeLocalScale(Transform* t, float x, float y, float z) {
    Vector3 s = t->localScale();
    t->SetLocalScale({Keep(s.x, x), Keep(s.y, y), Keep(s.z, z)});
}

void TransformExtension::ChangeWorldScale(Transform* t, float x, float y, float z) {
    Transform* parent = t->parent();
    if (!parent) {
        ChangeLocalScale(t, x, y, z);
        return;
    }
    Vector3 ps = parent->lossyScale();
    // For a wanted world scale of 6 under a parent scale of 2 the local scale is 3. A parent scale
    // of 0 cannot be divided by, so NaN is passed on and ChangeLocalScale keeps that member.
    auto local = [](float w, float parentScale) {
        return std::isnan(w) || parentScale == 0 ? std::nanf("") : w / parentScale;
    };
    ChangeLocalScale(t, local(x, ps.x), local(y, ps.y), local(z, ps.z));
}

namespace {
// A difference of length 0.00001 or less points nowhere.
Vector2 Direction(Vector2 d) {
    float m = d.Magnitude();
    return m > 1e-5f ? d / m : Vector2{};
}

// The axisAngle is where the local axis points when unrotated: 0 for x, 90 for y. For a target
// straight above, atan2 gives 90, so the x axis needs z = 90 and the y axis z = 0.
void PointAxis(Transform* t, Vector2 dir, float axisAngle) {
    if (dir == Vector2{}) return;  // A zero axis leaves the rotation as it is.
    float degrees = Platform::ToDegrees(std::atan2(dir.y, dir.x)) - axisAngle;
    Vector3 e = t->eulerAngles();
    t->SetEulerAngles({e.x, e.y, degrees});
}
// A difference of length 0.00001 or less points nowhere.
Vector3 Direction3(Vector3 d) {
    float m = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return m > 1e-5f ? Vector3{d.x / m, d.y / m, d.z / m} : Vector3{};
}

void PointAxis3(Transform* t, Vector3 axis, Vector3 target) {
    Vector3 p = t->position();
    // EulerFromTo needs a direction of unit length, so the difference is normalised first; a
    // target at the object's own position comes back as zero and is dropped below.
    Vector3 dir = Direction3({target.x - p.x, target.y - p.y, target.z - p.z});
    if (dir.x == 0 && dir.y == 0 && dir.z == 0) return;  // A zero axis leaves the rotation as it is.
    t->SetEulerAngles(TransformExtension::EulerFromTo(axis, dir));
}
}  // namespace

void TransformExtension::LookAtPivotX(Transform* t, Vector2 target) {
    Vector3 p = t->position();
    PointAxis(t, Direction(target - Vector2{p.x, p.y}), 0.0f);
}

void TransformExtension::LookAtPivotX(Transform* t, Vector3 target) { PointAxis3(t, {1, 0, 0}, target); }

void TransformExtension::LookAtPivotY(Transform* t, Vector2 target) {
    Vector3 p = t->position();
    PointAxis(t, Direction(target - Vector2{p.x, p.y}), 90.0f);
}

void TransformExtension::LookAtPivotY(Transform* t, Vector3 target) { PointAxis3(t, {0, 1, 0}, target); }

void TransformExtension::LookAtPivotZ(Transform* t, Vector3 target) { PointAxis3(t, {0, 0, 1}, target); }

Vector3 TransformExtension::EulerFromTo(Vector3 a, Vector3 b) {
    // Rotation matrix R with R a = b (Rodrigues), rows by columns.
    double m[3][3];
    // For unit vectors the cross product is the turn axis scaled by the sine of the angle, and the
    // dot product is the cosine.
    Vector3 v{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    double c = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
    // Near a half turn 1 + c goes to 0 and the factor f below would blow up, while the cross
    // product no longer gives a usable axis.
    if (c < -1 + 1e-6) {
        // Straight against the axis: half a round about z (about y for the z axis), R = 2kk^T - I.
        double k[3] = {0, a.z != 0 ? 1.0 : 0.0, a.z != 0 ? 0.0 : 1.0};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) m[i][j] = 2 * k[i] * k[j] - (i == j ? 1 : 0);
    } else {
        double K[3][3] = {{0, -v.z, v.y}, {v.z, 0, -v.x}, {-v.y, v.x, 0}};
        double f = 1 / (1 + c);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double kk = 0;
                // Here kk is an element of K squared, so R = I + K + K²/(1 + c). Turning x onto y
                // gives c = 0, m[1][0] = 1 and m[1][1] = 0, hence the angles (0, 0, 90).
                for (int n = 0; n < 3; ++n) kk += K[i][n] * K[n][j];
                m[i][j] = (i == j ? 1 : 0) + K[i][j] + kk * f;
            }
    }
    // R = Ry * Rx * Rz.
    double sx = std::clamp(-m[1][2], -1.0, 1.0);
    double x = std::asin(sx), y, z;
    if (std::abs(sx) < 1 - 1e-9) {
        y = std::atan2(m[0][2], m[2][2]);
        z = std::atan2(m[1][0], m[1][1]);
    } else {  // gimbal lock: put the whole turn in y
        y = std::atan2(-m[2][0], m[0][0]);
        z = 0;
    }
    auto deg = [](double r) {
        // fmod keeps the sign, so -90 becomes 270. Values within 0.0001 of 0 or 360 become 0;
        // otherwise a rounding error of -0.000001 would turn into 360 as a float and leave the
        // range.
        double d = std::fmod(r * 180.0 / std::numbers::pi, 360.0);
        if (d < 0) d += 360;
        return static_cast<float>(std::abs(d) < 1e-4 || std::abs(d - 360) < 1e-4 ? 0.0 : d);
    };
    return {deg(x), deg(y), deg(z)};
}

}  // namespace VexaFramework
