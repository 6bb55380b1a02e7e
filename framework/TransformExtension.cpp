#include "framework/TransformExtension.h"

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/Button.h"

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace VexaFramework {

using Platform::Transform;
using Platform::Vector2;
using Platform::Vector3;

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

float TransformExtension::Keep(float current, float arg) { return std::isnan(arg) ? current : arg; }

Transform* TransformExtension::FindTransformRecursive(const Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    const int n = parent->childCount();
    for (int i = 0; i < n; ++i)
        if (Transform* c = parent->GetChild(i); c->gameObject()->name == name) return c;
    for (int i = 0; i < n; ++i)
        if (Transform* found = FindTransformRecursive(parent->GetChild(i), name)) return found;
    return nullptr;
}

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

void PointAxis(Transform* t, Vector2 dir, float axisAngle) {
    if (dir == Vector2{}) return;  // A zero axis leaves the rotation as it is.
    float degrees = Platform::ToDegrees(std::atan2(dir.y, dir.x)) - axisAngle;
    Vector3 e = t->eulerAngles();
    t->SetEulerAngles({e.x, e.y, degrees});
}
}  // namespace

void TransformExtension::LookAtPivotX(Transform* t, Vector2 target) {
    Vector3 p = t->position();
    PointAxis(t, Direction(target - Vector2{p.x, p.y}), 0.0f);
}

void TransformExtension::LookAtPivotX(Transform* t, Vector3 target) { LookAtPivotX(t, Vector2{target.x, target.y}); }

void TransformExtension::LookAtPivotY(Transform* t, Vector2 target) {
    Vector3 p = t->position();
    PointAxis(t, Direction(target - Vector2{p.x, p.y}), 90.0f);
}

void TransformExtension::LookAtPivotY(Transform* t, Vector3 target) { LookAtPivotY(t, Vector2{target.x, target.y}); }

}  // namespace VexaFramework
